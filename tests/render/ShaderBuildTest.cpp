/*
 * Checks that shader faults can be traced to their source and that GL pass state is what was asked
 * for. One test rewrites sample driver messages as plain text; the others open a small headless
 * platform and work with its real GL context. Build and uniform faults are read back from the
 * shared log, so the log is cleared before the platform opens and again between faults. The state
 * test asks GL itself rather than GlState, so a wrong cache cannot hide.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "render/GlProgram.h"
#include "render/GlState.h"
#include "render/ShaderSource.h"
#include "sdl/SdlPlatform.h"

namespace {

TEST(ShaderBuildTest, DriverPlacesNameTheFileAndLine) {
  struct Case {
    const char* log;
    const char* named;
  };
  // Three ways drivers write a place, each starting with source number 0, which gives way to the
  // file name. Only the place changes: "0:12(3)" becomes "lit.frag:12(3)", and a message without a
  // place passes through whole.
  const Case cases[] = {{"0:12(3): error: `x' undeclared", "lit.frag:12(3): error: `x' undeclared"},
                        {"ERROR: 0:7: 'y' : syntax error", "ERROR: lit.frag:7: 'y' : syntax error"},
                        {"0(4) : error C0000", "lit.frag:4) : error C0000"},
                        {"no place given", "no place given"}};
  for (const Case& c : cases) EXPECT_EQ(rl::gfx::NameLinesIn(c.log, "lit.frag"), c.named) << c.log;
}

// Real programs through the off-screen context: the embedded files build, and a fault
// is logged naming the file and line, or the uniform the program lacks.
class ShaderContextTest : public ::testing::Test {
 protected:
  // The log is cleared before Open, not after, so anything logged while the platform opens is
  // still there for the test to find.
  void SetUp() override {
    rl::Log::SetEcho(nullptr);
    rl::Log::Clear();
    rl::SdlPlatform::Options options;
    options.headless = true;
    options.width = 64;
    options.height = 36;
    ASSERT_TRUE(platform_.Open(options));
  }
  static std::string Logged() {
    std::string all;
    for (const std::string& line : rl::Log::Lines()) all += line + "\n";
    return all;
  }
  rl::SdlPlatform platform_;
};

TEST_F(ShaderContextTest, EveryEmbeddedShaderBuildsAndFaultsNameWhereTheyAre) {
  // Has to come first: the builds below log faults on purpose, after which an empty log would
  // prove nothing.
  EXPECT_EQ(Logged(), "") << "the renderer's own programs build and find all their uniforms";
  const rl::gfx::ShaderFile files[] = {
      {"broken.vert", "layout(location = 0) in vec3 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 1.0); }\n"},
      {"broken.frag", "precision highp float;\nout vec4 outColor;\nvoid main() {\n  outColor = vec4(nothing);\n}\n"},
      {"plain.frag",
       "precision highp float;\nuniform vec4 uTint;\nout vec4 outColor;\nvoid main() { outColor = uTint; }\n"}};
  const rl::gfx::ShaderTable table{files, 3};
  // The vertex file is sound despite its name; the fault is the undeclared name on the fragment
  // file's fourth line. The log must say 4, so whatever Build puts ahead of the file's text must
  // not shift the count.
  EXPECT_FALSE(rl::gfx::GlProgram::Build(table, "broken.vert", "broken.frag").ok());
  EXPECT_NE(Logged().find("broken.frag:4"), std::string::npos) << Logged();
  rl::Log::Clear();

  rl::gfx::GlProgram plain = rl::gfx::GlProgram::Build(table, "broken.vert", "plain.frag", "#define UNUSED 1\n");
  ASSERT_TRUE(plain.ok()) << Logged();
  GLint tint = -1, missing = -1;
  EXPECT_TRUE(plain.Find({{"uTint", &tint}}));
  EXPECT_GE(tint, 0);
  // One missing name makes the whole call false, even though uTint is found again.
  EXPECT_FALSE(plain.Find({{"uTint", &tint}, {"uMissing", &missing}}));
  EXPECT_EQ(missing, -1);
  EXPECT_NE(Logged().find("uMissing"), std::string::npos) << Logged();

  EXPECT_FALSE(rl::gfx::GlProgram::Build(table, "broken.vert", "absent.frag").ok());
  EXPECT_NE(Logged().find("absent.frag is not in the build"), std::string::npos) << Logged();
}

TEST_F(ShaderContextTest, PassStatesReachTheContextWhateverWasLeftBefore) {
  using rl::gfx::Blend;
  using rl::gfx::DepthFunc;
  using rl::gfx::PassState;
  const PassState states[] = {{.depthTest = true, .depthWrite = true, .polygonOffset = true},
                              {.depthTest = true, .depthFunc = DepthFunc::LessEqual},
                              {.depthTest = true, .blend = Blend::Additive},
                              {.blend = Blend::CanvasAlpha},
                              {}};
  for (const PassState& s : states) {
    // Something else touched GL behind the cache's back: each pass still gets all of its state.
    glEnable(GL_CULL_FACE);
    // Without this the cache could take GL to be as it left it and skip calls, and the culling
    // just switched on would stay.
    rl::gfx::GlState::Invalidate();
    rl::gfx::GlState::Apply(s);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    GLint func = 0, source = 0, destination = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, s.depthTest);
    EXPECT_EQ(mask == GL_TRUE, s.depthWrite);
    EXPECT_EQ(func, s.depthFunc == DepthFunc::Less ? GL_LESS : GL_LEQUAL);
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, s.blend != Blend::None);
    // The factors matter only while blending is on, so they are not checked for passes without it.
    if (s.blend != Blend::None) {
      EXPECT_EQ(source, GL_SRC_ALPHA);
      EXPECT_EQ(destination, s.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE, s.polygonOffset);
  }
  // From one pass to the next through the cache alone, nothing stale stays.
  rl::gfx::GlState::Apply(states[2]);
  rl::gfx::GlState::Apply(states[1]);
  // Starts as the opposite of what is expected, so the value must really come from GL.
  GLboolean mask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(mask, GL_FALSE);
  // A clear writes depth even inside a pass that does not.
  rl::gfx::GlState::Clear(GL_DEPTH_BUFFER_BIT);
  // glClear obeys the depth mask, and the last pass left it off, so Clear has to turn it on or the
  // depth buffer would keep its old contents.
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_EQ(mask, GL_TRUE);
}

}  // namespace
