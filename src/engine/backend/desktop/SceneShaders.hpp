#pragma once

// GLSL sources of the 3D pass.
namespace engine::shaders {

// Lights that move are lit per vertex, a fixed number per program variant (0, 2 or 4: no loop over
// lights that are not there); lights that stay put come from the baked ground light picture.
inline constexpr int kMaxDynamicLights = 4;

// Light and fog, shared by both mesh programs. Variants define DYN_LIGHTS (0, 2 or 4) and GROUND_MAP.
inline const char* lighting = R"(
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if DYN_LIGHTS > 0
uniform vec4 uLightPos[DYN_LIGHTS];
uniform vec4 uLightColor[DYN_LIGHTS];
uniform vec4 uLightDir[DYN_LIGHTS];
#endif
#if GROUND_MAP
uniform sampler2D uGroundLight;
uniform vec4 uGroundArea;
#endif

vec3 towardsEye(vec3 world, vec3 n) { return dot(n, uEye - world) < 0.0 ? -n : n; }

// Sky above, less from the sides and below; a soft fill from the viewer keeps silhouettes readable on
// dark nights; the sun.
vec3 sunLight(vec3 world, vec3 n) {
    vec3 toEye = normalize(uEye - world);
    return uAmbient * (0.95 + 0.3 * n.y + 0.45 * max(dot(n, toEye), 0.0)) + uSunColor * max(dot(n, -uSunDir), 0.0);
}

vec3 dynamicLights(vec3 world, vec3 n) {
    vec3 light = vec3(0.0);
#if DYN_LIGHTS > 0
    for (int i = 0; i < DYN_LIGHTS; ++i) {
        vec3 d = uLightPos[i].xyz - world;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        // Bright across most of the range, fading smoothly to nothing at its end.
        float x = dist / uLightPos[i].w;
        float fall = clamp(1.0 - x * x, 0.0, 1.0);
        fall *= fall;
        float cutoff = uLightColor[i].w;
        if (cutoff > -1.5) {
            float t = clamp((dot(-l, uLightDir[i].xyz) - cutoff) / max(1e-4, (1.0 - cutoff) * 0.5), 0.0, 1.0);
            fall *= t * t * (3.0 - 2.0 * t);
        }
        light += uLightColor[i].rgb * fall * max(dot(n, l), 0.0);
    }
#endif
    return light;
}

// The baked light of the lights that stay put, as it falls on the ground; walls and truck sides get
// a share of it, and it fades out above the ground. The share and the fade (groundShare) hold for a
// flat face, so the cheapest variants work them out per vertex and only look the picture up per pixel.
float groundShare(vec3 world, vec3 n) {
    return (0.35 + 0.65 * max(n.y, 0.0)) * clamp(1.0 - abs(world.y) / 12.0, 0.0, 1.0);
}

vec3 groundPicture(vec3 world) {
#if GROUND_MAP
    vec2 uv = (world.xz - uGroundArea.xy) * uGroundArea.zw;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec3(0.0);
    return textureLod(uGroundLight, uv, 0.0).rgb;
#else
    return vec3(0.0);
#endif
}

vec3 groundLight(vec3 world, vec3 n) {
#if GROUND_MAP
    return groundPicture(world) * groundShare(world, n);
#else
    return vec3(0.0);
#endif
}

float fogAt(vec3 world) {
    if (uFogOn == 0) return 0.0;
    return clamp((length(uEye - world) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
}
)";

// The vertex layout of every mesh and its placement.
inline const char* meshInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
)";

// Textured surfaces: the sun per pixel (SUN_PER_PIXEL) or per vertex, moving lights per vertex, the
// baked ground light per pixel, so floodlight pools show on a floor of a few triangles. Per vertex, the
// colour, the light and the ground light's share are all worked out at the corners, and a pixel pays
// for its picture, the ground light's lookup and the fog only.
inline const char* meshVertex = R"(
uniform vec3 uObjScale;
uniform vec4 uColor;
uniform int uLit;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vLocalNormal;
#if SUN_PER_PIXEL
out vec3 vNormal;
out vec4 vColor;
out vec3 vVertexLight;
#else
// The colour lit at the corners, and the colour the ground light picture is multiplied by.
out vec4 vLitColor;
#if GROUND_MAP
out vec3 vGroundColor;
#endif
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vLocal = aPos * uObjScale;
    vLocalNormal = aNormal;
    vec3 normal = normalize(uNormalMat * aNormal);
    vec3 n = towardsEye(w.xyz, normal);
#if SUN_PER_PIXEL
    vNormal = normal;
    vColor = aColor;
    vVertexLight = dynamicLights(w.xyz, n);
#else
    vec4 base = uColor * aColor;
    bool lit = uLit == 1;
    vLitColor = vec4(lit ? base.rgb * (dynamicLights(w.xyz, n) + sunLight(w.xyz, n)) : base.rgb, base.a);
#if GROUND_MAP
    vGroundColor = lit ? base.rgb * groundShare(w.xyz, n) : vec3(0.0);
#endif
#endif
    gl_Position = uViewProj * w;
}
)";

inline const char* meshFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vLocalNormal;
#if SUN_PER_PIXEL
in vec3 vNormal;
in vec4 vColor;
in vec3 vVertexLight;
uniform vec4 uColor;
uniform int uLit;
#else
in vec4 vLitColor;
#if GROUND_MAP
in vec3 vGroundColor;
#endif
#endif
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform float uTexScale;
out vec4 outColor;

// Low-poly faces are flat: one lookup from the side the face looks to is enough (and a software
// rasteriser pays for every sample).
vec4 boxMapped() {
    vec3 n = abs(vLocalNormal);
    vec3 p = vLocal * uTexScale * 0.25;
    vec2 uv = (n.x >= n.y && n.x >= n.z) ? p.zy : (n.y >= n.z ? p.xz : p.xy);
    return texture(uTex, uv);
}

void main() {
    vec4 tex = boxMapped();
#if SUN_PER_PIXEL
    vec4 base = uColor * vColor * tex;
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = towardsEye(vWorld, normalize(vNormal));
        c *= vVertexLight + groundLight(vWorld, n) + sunLight(vWorld, n);
    }
    float alpha = base.a;
#else
    vec3 c = tex.rgb * vLitColor.rgb;
#if GROUND_MAP
    c += tex.rgb * vGroundColor * groundPicture(vWorld);
#endif
    float alpha = tex.a * vLitColor.a;
#endif
    c += uEmission;
    outColor = vec4(mix(c, uFogColor, fogAt(vWorld)), alpha);
}
)";

// Vertex-coloured models (the trucks, dense enough to dent): everything lit per vertex, which a
// software rasteriser draws far faster with only two values to interpolate.
inline const char* vertexLitVertex = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
out vec4 vColor;
out float vFog;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 base = uColor * aColor;
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = towardsEye(w.xyz, normalize(uNormalMat * aNormal));
        c *= sunLight(w.xyz, n) + dynamicLights(w.xyz, n) + groundLight(w.xyz, n);
    }
    vColor = vec4(c + uEmission, base.a);
    vFog = fogAt(w.xyz);
    gl_Position = uViewProj * w;
}
)";

inline const char* vertexLitFragment = R"(
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 outColor;
void main() { outColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a); }
)";

// The sky is one triangle over the whole picture. The ray to the far plane is affine across the
// screen, so it is worked out at the corners and only normalised per pixel. Each kind of sky is its own
// variant (SKY_KIND 0 day, 1 night, 2 dusk): a software rasteriser runs both sides of every branch, so
// a branch on the kind would pay for the clouds, the sun, the stars and the moon on every pixel.
inline const char* skyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's random value of a cell (the stars' and the clouds').
inline const char* skyHash = R"(
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
)";

// SKY_NOISE_PICTURE 1: the clouds' cell values come from SkyNoise's picture, whose filtering between
// cell centres, at the smoothed offset, is the same blend of the four corners.
inline const char* skyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uTime;
#if SKY_NOISE_PICTURE
uniform sampler2D uNoise;
#endif
out vec4 outColor;

float noise2(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
#if SKY_NOISE_PICTURE
    return textureLod(uNoise, (i + f + 0.5) / 256.0, 0.0).r;
#else
    float a = hash(vec3(i, 1.0)), b = hash(vec3(i + vec2(1, 0), 1.0));
    float c = hash(vec3(i + vec2(0, 1), 1.0)), d = hash(vec3(i + vec2(1, 1), 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
#endif
}

void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.55)) : mix(uHorizon, uBelow, clamp(-h * 6.0, 0.0, 1.0));
    float s = max(dot(dir, -uSunDir), 0.0);
#if SKY_KIND != 1
    if (h > 0.02) {
        // Soft clouds on a dome, drifting slowly.
        vec2 p = dir.xz / (h + 0.15) * 1.6 + vec2(uTime * 0.01, 0.0);
        float n = noise2(p) * 0.65 + noise2(p * 2.7) * 0.35;
        float cloud = smoothstep(0.55, 0.85, n) * smoothstep(0.02, 0.25, h);
#if SKY_KIND == 2
        vec3 tint = vec3(1.0, 0.72, 0.6);
#else
        vec3 tint = vec3(1.0);
#endif
        c = mix(c, tint * (0.85 + 0.15 * n), cloud * 0.7);
    }
#endif
#if SKY_KIND == 0
    c += uSunColor * (pow(s, 900.0) * 2.0 + pow(s, 12.0) * 0.18);
#elif SKY_KIND == 2
    // Dusk: a low warm glow towards the sun.
    c += vec3(1.0, 0.45, 0.15) * pow(s, 6.0) * 0.5 * clamp(1.0 - h * 2.0, 0.0, 1.0);
    c += vec3(1.0, 0.7, 0.4) * pow(s, 400.0);
#else
    if (h > 0.0) {
        vec3 cell = floor(dir * 280.0);
        float star = hash(cell);
        if (star > 0.9965) {
            float twinkle = 0.7 + 0.3 * sin(uTime * 2.0 + star * 500.0);
            c += vec3(0.9, 0.92, 1.0) * twinkle * smoothstep(0.0, 0.2, h) * (star - 0.9965) / 0.0035;
        }
        c += vec3(0.85, 0.88, 1.0) * pow(s, 2000.0) * 1.5; // the moon
    }
#endif
    outColor = vec4(c, 1.0);
}
)";

// Depth at the near plane, no colour: where the interface hides the picture.
inline const char* depthOnlyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, -1.0, 1.0); }
)";

inline const char* depthOnlyFragment = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(0.0); }
)";

inline const char* particleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform int uFogOn;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    // A particle is small against its distance: fog per corner is the fog per pixel.
    vFog = uFogOn == 1 ? clamp((length(uEye - aPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0) : 0.0;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const char* particleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (uAdditive == 1) c.a *= 1.0 - vFog; else c.rgb = mix(c.rgb, uFogColor, vFog);
    outColor = c;
}
)";

} // namespace engine::shaders
