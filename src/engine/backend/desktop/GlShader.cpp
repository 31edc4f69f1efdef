/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. build()
 * compiles both stages, links them and keeps the program only if every step worked. The setters
 * then look up each location through a cache, so the driver is asked once per name. All of it
 * needs a current GL context.
 */
#include "engine/backend/desktop/GlShader.hpp"

#include "engine/core/Log.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {
namespace {
// Returns 0 on failure, which GL never uses for a real shader, after logging the driver's message.
GLuint compile(GLenum kind, const char* source, const char* name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the message is a valid empty string when the driver has no
        // log.
        std::vector<char> msg(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        Log::error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + msg.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    tried_ = true;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // go. The one that did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char msg[1024] = {};
        glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
        Log::error(std::string("shader ") + name + " (link): " + msg);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    locations_.clear();
    return true;
}

GLint GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A name the linked program does not use gives -1. That is cached too, and GL silently ignores
    // a write to location -1.
    GLint l = glGetUniformLocation(program_, name);
    locations_.emplace(name, l);
    return l;
}

// glUniform calls write to the program in use, so use() has to come before any of these setters.
void GlShader::set(const char* n, int v) { glUniform1i(location(n), v); }
void GlShader::set(const char* n, float v) { glUniform1f(location(n), v); }
void GlShader::set(const char* n, const glm::vec2& v) { glUniform2fv(location(n), 1, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::vec3& v) { glUniform3fv(location(n), 1, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::vec4& v) { glUniform4fv(location(n), 1, glm::value_ptr(v)); }
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void GlShader::set(const char* n, const glm::mat3& v) { glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::mat4& v) { glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(v)); }
// Reads `count` vectors lying one after another from v, which must point to at least one.
void GlShader::setArray(const char* n, const glm::vec4* v, int count) {
    glUniform4fv(location(n), count, glm::value_ptr(v[0]));
}

} // namespace engine
