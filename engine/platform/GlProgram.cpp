/*
 * Compiles and links a vertex and fragment shader pair, then serves uniform locations from a
 * cache. Each failure path deletes what was made so far before throwing, because the destructor
 * does not run for a half-built object.
 */
#include "engine/platform/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source, const char* what) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    // The driver cuts a longer log to fit, with its closing zero.
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(what) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + info);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  } catch (...) {
    // The vertex shader has no owner yet, so it must go before the exception leaves.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program_, sizeof(info), nullptr, info);
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error(std::string(what) + " program: " + info);
  }
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

int GlProgram::Uniform(const char* name) {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  // A missing uniform is cached as -1 too, which glUniform calls silently ignore.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace engine
