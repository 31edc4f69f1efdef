#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

// A linked vertex + fragment program with cached uniform locations.
class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; logs the driver's message and returns false on failure.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }
    bool ready() const { return program_ != 0; }
    // Once built, or tried and failed: a program built when first needed is tried once, so a driver
    // that refuses it logs why once, not every frame.
    bool tried() const { return tried_; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat3& v);
    void set(const char* name, const glm::mat4& v);
    void setArray(const char* name, const glm::vec4* v, int count);

private:
    GLint location(const char* name);
    GLuint program_ = 0;
    bool tried_ = false;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace engine
