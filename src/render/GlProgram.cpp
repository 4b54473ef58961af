/*
 * Turns shader text from a table into linked GL programs. Build compiles both stages with the same
 * defines, links them and hands back an owner of the program id; a failure on the way is logged
 * and leaves the id 0. Find then fills in uniform locations from the linked program.
 */
#include "render/GlProgram.h"

#include <regex>
#include <vector>

#include "engine/core/Log.h"

namespace rl::gfx {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports includes the terminator; at least one zero byte is kept, so an absent
  // log reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& file, GLenum kind, const char* text, const std::string& defines) {
  // The defines go before line 1 of the file, so the driver's line numbers are the file's.
  const std::string source = "#version 300 es\n" + defines + "#line 1\n" + text;
  const char* all = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &all, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  Log::Write("shader " + file + " does not compile: " + NameLinesIn(InfoLog(shader, false), file));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string NameLinesIn(const std::string& log, const std::string& file) {
  // For file sky.frag, both "0:12" and "0(12" become "sky.frag:12"; the word boundary keeps the 0
  // of "10:12" from matching.
  static const std::regex place(R"(\b0[:(](\d+))");
  return std::regex_replace(log, place, file + ":$1");
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = other.id_;
    name_ = std::move(other.name_);
    // The source must give up its id, or both destructors would delete one program.
    other.id_ = 0;
  }
  return *this;
}

void GlProgram::Release() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

GlProgram GlProgram::Build(const ShaderTable& table, const char* vertex, const char* fragment,
                           const std::string& defines) {
  GlProgram out;
  out.name_ = std::string(vertex) + " + " + fragment;
  const char* vertexText = table.Find(vertex);
  const char* fragmentText = table.Find(fragment);
  if (vertexText == nullptr || fragmentText == nullptr) {
    Log::Write("shader " + std::string(vertexText == nullptr ? vertex : fragment) + " is not in the build");
    return out;
  }
  // Both stages are compiled before either result is checked, so one run logs the errors of both.
  const GLuint vs = Compile(vertex, GL_VERTEX_SHADER, vertexText, defines);
  const GLuint fs = Compile(fragment, GL_FRAGMENT_SHADER, fragmentText, defines);
  if (vs != 0 && fs != 0) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
      out.id_ = program;
    } else {
      Log::Write("shaders " + out.name_ + " do not link: " + InfoLog(program, true));
      glDeleteProgram(program);
    }
  }
  // A linked program no longer needs its shader objects; GL holds back the deletion while they are
  // still attached.
  if (vs != 0) glDeleteShader(vs);
  if (fs != 0) glDeleteShader(fs);
  return out;
}

bool GlProgram::Find(std::initializer_list<UniformSlot> slots) const {
  bool all = true;
  for (const UniformSlot& s : slots) {
    *s.location = id_ != 0 ? glGetUniformLocation(id_, s.name) : -1;
    // With no program, every slot gets -1 and the result stays true: Build has already logged the
    // cause.
    if (*s.location < 0 && id_ != 0) {
      Log::Write("shaders " + name_ + " have no uniform " + s.name + " (unused ones are dropped by the linker)");
      all = false;
    }
  }
  return all;
}

}  // namespace rl::gfx
