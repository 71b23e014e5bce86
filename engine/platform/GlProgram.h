#pragma once
// A linked GLSL program that deletes itself; uniform locations by name, looked up once.

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  // Throws std::runtime_error with the driver's log when compiling or linking fails.
  GlProgram(const char* vertexSource, const char* fragmentSource, const char* what);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return program_; }
  int Uniform(const char* name);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
