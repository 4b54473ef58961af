/*
 * Builds the skinned soldier for one SoldierKind: bones, flat-coloured body, rifle and sampled
 * animation clips in a single ModelDoc. MakeSoldierModel lays out the skeleton, freezes it as the
 * bind pose, lets the Build functions add shapes around those bones through one shared
 * MeshBuilder, then samples the motions. Each motion is a function from time to a BodyPose, which
 * Apply turns into local bone transforms, solving the arms so that the hands meet the rifle.
 * Sample calls the two at even steps and gathers the results into tracks per bone. The bind pose
 * must be set before the limbs and rifle are built, and the Skeleton must stay in it while clips
 * are sampled, since Apply starts each frame from its nodes.
 */
#include "ModelSoldier.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "ModelGuns.h"
#include "Palette.h"

namespace rl::assetgen {
namespace {

// Built in metres for a 1.82 m soldier; the root scales him to the world's 0.9 units.
constexpr float kWorldScale = 0.5f;
constexpr float kPi = 3.14159265f;
// A target rate: Sample rounds to a whole number of steps and spreads them evenly over the clip,
// so the real spacing can differ a little.
constexpr float kKeysPerSecond = 15.0f;

// kUniform, kVest and kHelmet are used only as part colours in the table at the end of
// MakeSoldierModel. The colours from kBoots to kGoggles are painted straight onto shapes, some of
// them on unrelated ones: the hair uses kBoots, the belt buckle and the soles use kGoggles.
const Rgba kUniform = Hex(0x5b6440);
const Rgba kVest = Hex(0x7d7350);
const Rgba kHelmet = Hex(0x4b5434);
const Rgba kBoots = Hex(0x2a2520);
const Rgba kGloves = Hex(0x2f2c28);
const Rgba kBelt = Hex(0x302c24);
const Rgba kGoggles = Hex(0x1b1f24);

// Parts the game recolours from the soldier's dress, or hides (headgear, vest).
// Their cells are greys, so the material's colour gives the shade.
enum Part { kFixed, kUniformPart, kGearPart, kVestPart, kHelmetPart, kCapPart };
// White leaves the part's own colour as it is; the grey (0xc2 is 194 of 255) gives a darker shade
// of it, so pads, pouches and bands stand out from the cloth within the same part.
const Rgba kTintLight = Hex(0xffffff);
const Rgba kTintDark = Hex(0xc2c2c2);

// The rightmost factor acts first, so a vector is turned about x, then y, then z. With y up and
// the face toward +z, a positive x angle tips an upright bone forward, a positive y angle turns
// toward the soldier's left (+x), and a positive x angle on a hanging leg swings it back.
glm::quat Euler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
         glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

// Sine between -1 and 1 that is 0 at t = 0, so poses taken at time 0, as Fire, Hit and Throw do,
// start from the plain middle position.
float Wave(float t, float period) {
  return std::sin(2.0f * kPi * t / period);
}

// The bones, built once; names are what game code looks them up by.
struct Skeleton {
  // Its nodes hold the bind pose and double as the template Apply copies for each frame.
  ModelDoc doc;
  std::map<std::string, int> node;  // bone name -> node
  // Node and joint numbers differ because the root and the mesh node are not joints: hips is node
  // 2 but joint 0. Shapes are bound by joint number, tracks by node number.
  std::map<int, int> jointOf;       // node -> joint index

  // The parent must have been added already, as node.at throws on an unknown name; this also keeps
  // parents ahead of their children in the list. Names must be unique, since a repeat would
  // redirect the lookup to the newer node. With joint set to false the node can carry no shapes
  // through Joint and gets no animation track.
  int Add(const std::string& name, const std::string& parent, glm::vec3 offset, bool joint = true) {
    ModelNode n;
    n.name = name;
    n.parent = parent.empty() ? -1 : node.at(parent);
    n.translation = offset;
    doc.nodes.push_back(n);
    const int index = static_cast<int>(doc.nodes.size() - 1);
    node[name] = index;
    if (joint) {
      jointOf[index] = static_cast<int>(doc.joints.size());
      doc.joints.push_back(index);
    }
    return index;
  }
  // Throws for nodes added with joint set to false, such as muzzle.
  int Joint(const std::string& name) const { return jointOf.at(node.at(name)); }
};

// Where the rifle sits in the chest's frame, and which way it points.
struct Hold {
  // Position of the gun's origin, which is also the point the right hand goes to.
  glm::vec3 position;
  glm::vec3 euler;
};

// Positive x angles lower the gun's +z end, so low ready points it 32 degrees down and across to
// the left, shouldered is level and straight ahead, and dropped stands it along the chest's up
// axis beside the right hip.
const Hold kLowReady{{-0.09f, 0.02f, 0.27f}, {32.0f, 22.0f, 0.0f}};
const Hold kPortArms{{-0.06f, 0.10f, 0.25f}, {22.0f, 30.0f, -10.0f}};
const Hold kShouldered{{-0.085f, 0.36f, 0.24f}, {0.0f, 0.0f, 0.0f}};
const Hold kDropped{{-0.34f, -0.02f, 0.02f}, {-90.0f, 0.0f, 0.0f}};

// Blends the angles one by one, not along the shortest turn: halfway from port arms to dropped the
// x angle is (22 - 90) / 2 = -34 degrees.
Hold Mix(const Hold& a, const Hold& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.euler, b.euler, t)};
}

// Angles in degrees; legs bend about x only.
struct BodyPose {
  // Relative to the root in the soldier's metres, before the root's scale halves them: moving the
  // hips 0.45 forward shifts the model 0.225 units.
  glm::vec3 hips{0.0f, 0.98f, 0.0f};
  glm::vec3 hipsTurn{0.0f};
  glm::vec3 spine{0.0f};
  glm::vec3 chest{0.0f};
  glm::vec3 neck{0.0f};
  glm::vec3 head{0.0f};
  // A negative thigh angle lifts the leg forward and a positive shin angle folds the knee back.
  // Each value is relative to the parent bone, so the foot's pitch in the hips' frame is thigh +
  // shin + foot.
  float thigh[2] = {0, 0}, shin[2] = {0, 0}, foot[2] = {0, 0};  // left, right
  // Degrees each leg leans outward; Apply mirrors the sign for the right leg and turns the feet
  // back by the same amount.
  float legSpread = 3.0f;
  Hold hold = kLowReady;
  // The right hand off the rifle (a throw), at this point in the chest's frame; the left keeps it.
  bool rightHandFree = false;
  // Read only when rightHandFree is set. It places the wrist, not the fingers.
  glm::vec3 rightHand{0.0f};
};

// The skeleton's arm offsets and the reach solver both use these four lengths; if they differed,
// the solved hands would miss the grips.
constexpr float kShoulderX = 0.20f, kShoulderY = 0.21f;
constexpr float kUpperArm = 0.28f, kForearm = 0.25f;

// Turns a bone that hangs down its -y axis so it points along `dir`, bending about `hinge`.
glm::quat Pointing(glm::vec3 dir, glm::vec3 hinge) {
  // The bone's own x axis becomes the hinge, squared up against the bone's direction, and z
  // completes a right-handed frame. The hinge must not be parallel to dir, or there is nothing
  // left to normalise.
  const glm::vec3 y = -glm::normalize(dir);
  const glm::vec3 x = glm::normalize(hinge - y * glm::dot(hinge, y));
  return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// Two-bone reach from the shoulder to `target` (both in the chest's frame), elbow toward `pole`.
void Reach(glm::vec3 shoulder, glm::vec3 target, glm::vec3 pole, glm::quat& upper, glm::quat& fore) {
  // The target must differ from the shoulder, and the pole must not lie on the line between them,
  // because both directions are normalised below.
  glm::vec3 d = target - shoulder;
  // The upper limit is 0.985 * 0.53 = 0.522 m, so the elbow keeps a slight bend; a target further
  // off leaves the hand short of it on the same line. The lower limit stays above 0.28 - 0.25 =
  // 0.03 m, below which the two bones can form no triangle.
  const float dist = std::clamp(glm::length(d), 0.05f, 0.985f * (kUpperArm + kForearm));
  d = glm::normalize(d);
  const glm::vec3 side = glm::normalize(pole - d * glm::dot(pole, d));
  // Law of cosines for the angle at the shoulder between the upper arm and the line to the target.
  // At a distance of 0.4 m: (0.0784 + 0.16 - 0.0625) / 0.224 = 0.785, so the upper arm swings
  // about 38 degrees off that line, toward the pole.
  const float cosA = (kUpperArm * kUpperArm + dist * dist - kForearm * kForearm) / (2.0f * kUpperArm * dist);
  const float a = std::acos(std::clamp(cosA, -1.0f, 1.0f));
  const glm::vec3 elbow = shoulder + kUpperArm * (std::cos(a) * d + std::sin(a) * side);
  const glm::vec3 wrist = shoulder + d * dist;
  // Perpendicular to the plane of the arm. Both bones take it as their x axis, so the elbow bends
  // about x alone, as the knees do.
  const glm::vec3 hinge = glm::cross(d, side);
  const glm::quat upperWorld = Pointing(elbow - shoulder, hinge);
  const glm::quat foreWorld = Pointing(wrist - elbow, hinge);
  upper = upperWorld;
  // The forearm is a child of the upper arm, so the upper arm's turn is taken out to leave a local
  // rotation.
  fore = glm::inverse(upperWorld) * foreWorld;
}

// Carries a point from the gun's frame into the chest's; a zero point gives the gun's origin.
glm::vec3 HoldPoint(const Hold& hold, glm::vec3 local) {
  return hold.position + Euler(hold.euler) * local;
}

// Local rotation and translation of every bone for one pose.
void Apply(const Skeleton& s, const BodyPose& p, std::vector<ModelNode>& out) {
  // Starting from the full bind pose keeps what a BodyPose doesn't set: the root's scale, the bone
  // offsets, the hands' rotations and the muzzle. The hands therefore simply follow their
  // forearms.
  out = s.doc.nodes;
  auto set = [&](const char* name, glm::quat q) { out[static_cast<std::size_t>(s.node.at(name))].rotation = q; };
  out[static_cast<std::size_t>(s.node.at("hips"))].translation = p.hips;
  set("hips", Euler(p.hipsTurn));
  set("spine", Euler(p.spine));
  set("chest", Euler(p.chest));
  set("neck", Euler(p.neck));
  set("head", Euler(p.head));
  const char* legs[2][3] = {{"thigh_l", "shin_l", "foot_l"}, {"thigh_r", "shin_r", "foot_r"}};
  for (int side = 0; side < 2; ++side) {
    const float spread = side == 0 ? p.legSpread : -p.legSpread;
    set(legs[side][0], Euler({p.thigh[side], 0.0f, spread}));
    set(legs[side][1], Euler({p.shin[side], 0.0f, 0.0f}));
    set(legs[side][2], Euler({p.foot[side], 0.0f, -spread}));
  }
  const std::size_t rifle = static_cast<std::size_t>(s.node.at("rifle"));
  out[rifle].translation = p.hold.position;
  out[rifle].rotation = Euler(p.hold.euler);
  const glm::vec3 shoulders[2] = {{kShoulderX, kShoulderY, 0.0f}, {-kShoulderX, kShoulderY, 0.0f}};
  // The arms are solved from the rifle, never the other way round, so a motion only has to move
  // the hold and both hands follow. Left is index 0 and takes the support point, right is index 1
  // and takes the grip.
  const glm::vec3 grips[2] = {HoldPoint(p.hold, PointsOf(GunKind::Rifle).support),
                              p.rightHandFree ? p.rightHand : HoldPoint(p.hold, glm::vec3(0.0f))};
  // Elbows point down, outward and slightly back.
  const glm::vec3 poles[2] = {{0.8f, -1.0f, -0.2f}, {-0.8f, -1.0f, -0.2f}};
  const char* arms[2][2] = {{"upperarm_l", "forearm_l"}, {"upperarm_r", "forearm_r"}};
  for (int side = 0; side < 2; ++side) {
    glm::quat upper, fore;
    Reach(shoulders[side], grips[side], poles[side], upper, fore);
    set(arms[side][0], upper);
    set(arms[side][1], fore);
  }
}

// Level feet: the foot turns back what the thigh and shin turned.
void LevelFeet(BodyPose& p) {
  // Cancels leg pitch only, not a tilt of the hips. Call it after the last change to thighs and
  // shins and before any extra foot angle, since it overwrites the feet. In Idle the left foot
  // gets -(-3 + 4) = -1 degree.
  for (int side = 0; side < 2; ++side) p.foot[side] = -(p.thigh[side] + p.shin[side]);
}

BodyPose Idle(float t) {
  BodyPose p;
  p.hips.y = 0.975f + 0.004f * Wave(t, 2.0f);
  p.chest = {2.0f + 1.5f * Wave(t, 2.0f), 0.0f, 0.0f};
  p.head = {3.0f, 6.0f * Wave(t, 4.0f), 0.0f};
  p.thigh[0] = -3.0f;
  p.thigh[1] = 2.0f;
  p.shin[0] = p.shin[1] = 4.0f;
  LevelFeet(p);
  p.hold.euler.x += 1.5f * Wave(t, 2.0f);
  return p;
}

// One stride cycle: `swing` degrees of thigh, `knee` extra bend on the swinging leg.
BodyPose Stride(float t, float period, float swing, float knee, float lean, float hipsLow, const Hold& hold) {
  BodyPose p;
  // The cycle starts with the legs side by side and the left one swinging forward. The thighs
  // follow the sine, so the cosine is their speed: while it is positive the left leg travels
  // forward and bends its knee, while negative the right one does. At t = 0 of the walk the left
  // knee is at 6 + 38 = 44 degrees and the right at 6.
  const float ph = 2.0f * kPi * t / period;
  const float s = std::sin(ph), c = std::cos(ph);
  p.thigh[0] = -swing * s;
  p.thigh[1] = swing * s;
  p.shin[0] = 6.0f + knee * std::max(0.0f, c);
  p.shin[1] = 6.0f + knee * std::max(0.0f, -c);
  LevelFeet(p);
  p.foot[0] += 10.0f * std::max(0.0f, -c) * s;  // toe off behind
  p.foot[1] -= 10.0f * std::max(0.0f, c) * s;
  // Spread legs reach less far down, so the hips sink twice per cycle, deepest when the thighs are
  // furthest apart. 0.92 is the height of the hip joints in the bind pose. Walking, 1 - cos(22) =
  // 0.073 gives a dip of about 0.067 m; running, 38 degrees gives about 0.195 m. The hips never
  // move along z, so the stride is made on the spot.
  const float drop = 1.0f - std::cos(glm::radians(swing));
  p.hips.y = 0.975f - hipsLow - 0.92f * drop * 0.5f * (1.0f - std::cos(2.0f * ph));
  // The lean is shared 0.3, 0.4 and 0.3 among hips, spine and chest, and the head takes back 0.7
  // of it: a run leaning 16 degrees leaves the head 4.8 forward. The spine and chest also undo the
  // hips' yaw, 6 - 3 - 3 = 0, so the rifle doesn't swing from side to side.
  p.hipsTurn = {lean * 0.3f, 6.0f * s, 0.0f};
  p.spine = {lean * 0.4f, -3.0f * s, 0.0f};
  p.chest = {lean * 0.3f, -3.0f * s, 0.0f};
  p.head = {-lean * 0.7f, 0.0f, 0.0f};
  p.hold = hold;
  p.hold.position.y += 0.01f * std::cos(2.0f * ph);
  return p;
}

BodyPose Aim(float t) {
  BodyPose p;
  p.hips.y = 0.955f;
  // The pelvis stands side-on while spine and chest turn back 8 degrees each, so the chest, and
  // the rifle it carries, face straight ahead. Changing one of the three yaws turns the aim.
  p.hipsTurn = {0.0f, -16.0f, 0.0f};
  p.spine = {3.0f, 8.0f, 0.0f};
  p.chest = {2.0f + 0.6f * Wave(t, 1.0f), 8.0f, 0.0f};
  p.head = {6.0f, 0.0f, -4.0f};
  p.thigh[0] = -12.0f;
  p.shin[0] = 14.0f;
  p.thigh[1] = 9.0f;
  p.shin[1] = 6.0f;
  p.legSpread = 6.0f;
  LevelFeet(p);
  p.hold = kShouldered;
  p.hold.euler.x += 0.5f * Wave(t, 1.0f);
  return p;
}

// 0 -> 1 fast, then back to 0.
float Kick(float t, float rise, float fall) {
  // Both branches give 1 at t = rise, so there is no jump. The tail only approaches 0: Fire ends
  // its 0.3 s at about 0.02 and Hit its 0.45 s at about 0.03.
  return t < rise ? t / rise : std::exp(-(t - rise) / fall);
}

BodyPose Fire(float t) {
  BodyPose p = Aim(0.0f);
  // The clip holds only what falls on a key. Fire gets six keys 0.06 s apart, so its strongest
  // recoil key is the second, where k is exp(-0.02 / 0.07), about 0.75.
  const float k = Kick(t, 0.04f, 0.07f);
  p.chest.x -= 5.0f * k;
  p.head.x -= 3.0f * k;
  // The gun moves back and its front end rises; the arms need no change here because Apply solves
  // them again from the moved hold.
  p.hold.position.z -= 0.035f * k;
  p.hold.euler.x -= 7.0f * k;
  return p;
}

BodyPose Hit(float t) {
  BodyPose p = Idle(0.0f);
  const float k = Kick(t, 0.08f, 0.11f);
  p.hips.z -= 0.05f * k;
  p.spine.x -= 9.0f * k;
  p.chest.x -= 16.0f * k;
  p.chest.y += 10.0f * k;
  p.head.x -= 22.0f * k;
  // Equals Idle's own hold at k = 0, so the rifle starts without a jump.
  p.hold = Mix(kLowReady, kPortArms, k);
  p.thigh[0] -= 8.0f * k;
  p.shin[0] += 10.0f * k;
  // Needed again because the left thigh and shin changed after Idle had levelled the feet.
  LevelFeet(p);
  return p;
}

// Eases from 0 to 1 with no speed at either end. The clamp lets callers pass (t - start) / length
// for any t: the result stays 0 before the start and 1 after the end, which is how the longer
// motions overlap their phases.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Hit, knees give, falls back and lies still on his back.
BodyPose Death(float t) {
  BodyPose p = Hit(std::min(t, 0.2f));
  // The phases overlap: the knees buckle from 0.12 to 0.47 s, the body falls from 0.35 to 0.95,
  // and it settles until 1.25 with a small bounce on landing.
  const float buckle = Smooth((t - 0.12f) / 0.35f);
  const float fall = std::clamp((t - 0.35f) / 0.6f, 0.0f, 1.0f);
  const float f = fall * fall;  // falls faster and faster
  const float settle = Smooth((t - 0.95f) / 0.3f);
  const float bounce = t > 0.95f && t < 1.15f ? 0.025f * std::sin((t - 0.95f) / 0.2f * kPi) : 0.0f;
  // The inner mix is the buckling height and the outer one takes over as the fall goes on. At 0.65
  // s the fall is half done in time, so f = 0.25 and the hips are at 0.72 + (0.14 - 0.72) * 0.25 =
  // 0.575 m. The pitch below works alike: -8 toward -90 gives -28.5 degrees.
  p.hips.y = glm::mix(glm::mix(0.975f, 0.72f, buckle), 0.14f, f) + bounce;
  p.hips.z = glm::mix(-0.05f, -0.28f, f);
  p.hipsTurn = {glm::mix(-8.0f * buckle, -90.0f, f), 0.0f, 4.0f * f};
  p.spine = {glm::mix(-6.0f, 2.0f, f), 0.0f, 0.0f};
  p.chest = {glm::mix(-12.0f, 0.0f, f), glm::mix(8.0f, 0.0f, f), 0.0f};
  p.head = {glm::mix(-20.0f, -5.0f, f), glm::mix(0.0f, 35.0f, settle), 0.0f};
  for (int side = 0; side < 2; ++side) {
    // The buckled legs straighten as he goes down, keeping 0.15 of their bend; the settling term
    // then lays the two thighs at different angles.
    const float bend = glm::mix(1.0f, 0.15f, f);
    p.thigh[side] = glm::mix(0.0f, -45.0f, buckle) * bend + (side == 0 ? -6.0f : 4.0f) * settle;
    p.shin[side] = glm::mix(4.0f, 85.0f, buckle) * bend;
    // Level while he stands, relaxed to a fixed 25 degrees once he lies and there is no floor
    // under the soles. It reads the thigh and shin just set, so it must come after them.
    p.foot[side] = glm::mix(-(p.thigh[side] + p.shin[side]), 25.0f, f);
  }
  p.legSpread = glm::mix(3.0f, 9.0f, settle);
  // The hands are never released, so the arms trail after the rifle as far as they can reach.
  p.hold = Mix(kPortArms, kDropped, Smooth((t - 0.4f) / 0.6f));
  return p;
}

// Down on the right knee, rifle at the ready; breathing moves the chest.
BodyPose Crouch(float t) {
  BodyPose p;
  // Matched to the leg: the hip joint sits 0.06 below the hips and the thigh is 0.43 long, which
  // puts the right knee about 0.585 - 0.06 - 0.43 = 0.095 m above the ground. A change to the
  // height needs new leg angles.
  p.hips.y = 0.585f + 0.004f * Wave(t, 2.5f);
  p.hipsTurn = {4.0f, -10.0f, 0.0f};
  p.spine = {8.0f, 4.0f, 0.0f};
  p.chest = {6.0f + 1.5f * Wave(t, 2.5f), 6.0f, 0.0f};
  p.head = {-10.0f, 4.0f * Wave(t, 5.0f), 0.0f};
  p.thigh[0] = -85.0f;  // left foot planted ahead
  p.shin[0] = 85.0f;
  p.foot[0] = 0.0f;
  p.thigh[1] = -5.0f;  // right knee on the ground, shin back
  p.shin[1] = 92.0f;
  p.foot[1] = -40.0f;
  p.legSpread = 7.0f;
  p.hold = Mix(kLowReady, kShouldered, 0.25f);
  p.hold.euler.x += 1.0f * Wave(t, 2.5f);
  return p;
}

// Squatting low behind cover, rifle up at port arms, looking over it now and then.
BodyPose Cover(float t) {
  BodyPose p;
  // A pulse of 0 to 1 in each three seconds: it rises from 1.6 to 1.9 s, holds until 2.4 and is
  // back at 0 by 2.7. Hips, back, head, legs and rifle all follow it, so they rise and sink
  // together.
  const float peek = Smooth((std::fmod(t, 3.0f) - 1.6f) / 0.3f) * (1.0f - Smooth((std::fmod(t, 3.0f) - 2.4f) / 0.3f));
  p.hips.y = 0.52f + 0.12f * peek;
  p.hipsTurn = {12.0f - 6.0f * peek, 0.0f, 0.0f};
  p.spine = {18.0f - 10.0f * peek, 0.0f, 0.0f};
  p.chest = {10.0f - 6.0f * peek + 1.0f * Wave(t, 2.0f), 0.0f, 0.0f};
  // The sway takes six seconds, twice the peek's period, so one peek looks to the left and the
  // next to the right.
  p.head = {-28.0f + 18.0f * peek, 10.0f * Wave(t, 6.0f), 0.0f};
  for (int side = 0; side < 2; ++side) {
    p.thigh[side] = glm::mix(-100.0f, -75.0f, peek) + (side == 0 ? -6.0f : 6.0f);
    p.shin[side] = glm::mix(130.0f, 105.0f, peek);
    p.foot[side] = -(p.thigh[side] + p.shin[side]) + 6.0f;
  }
  p.legSpread = 10.0f;
  // The rifle comes at most 0.6 of the way to the shoulder, even at the top of a peek.
  p.hold = Mix(kPortArms, kShouldered, peek * 0.6f);
  return p;
}

// Overarm grenade throw: the rifle goes to the left hand, the right winds back over the shoulder,
// the body turns into the throw and follows through.
BodyPose Throw(float t) {
  BodyPose p = Aim(0.0f);
  // The arm winds back until 0.35 s, comes over the top until 0.55, starts its follow-through at
  // 0.5 before that has ended, and returns to the rifle from 0.7 to 1.0.
  const float wind = Smooth(t / 0.35f);
  const float release = Smooth((t - 0.35f) / 0.2f);
  const float recover = Smooth((t - 0.7f) / 0.3f);
  const glm::vec3 back{-0.26f, 0.42f, -0.28f}, over{-0.14f, 0.55f, 0.3f}, through{-0.02f, 0.05f, 0.34f};
  // The hand starts and ends at the low-ready grip, and the hold below is low ready at those same
  // moments, so the free hand meets the rifle at both ends of the clip. If one changes, change the
  // other.
  const glm::vec3 atRifle = HoldPoint(kLowReady, glm::vec3(0.0f));
  glm::vec3 hand = glm::mix(atRifle, back, wind);
  hand = glm::mix(hand, over, release);
  hand = glm::mix(hand, glm::mix(through, atRifle, recover), Smooth((t - 0.5f) / 0.15f));
  p.rightHandFree = true;
  p.rightHand = hand;
  p.hold = Mix(kLowReady, kPortArms, wind * (1.0f - recover));
  // With the spine's 8 degrees kept from Aim, the chest faces -16 + 8 + 8 = 0 at the start, -30 +
  // 8 - 25 = -47 when wound up and 18 + 8 + 20 = 46 after the release, then returns to 0.
  p.hipsTurn.y = glm::mix(glm::mix(-16.0f, -30.0f, wind), 18.0f, release) * (1.0f - recover) - 16.0f * recover;
  p.spine.x = glm::mix(-6.0f * wind, 14.0f, release) * (1.0f - recover);
  p.chest.y = glm::mix(glm::mix(8.0f, -25.0f, wind), 20.0f, release) * (1.0f - recover) + 8.0f * recover;
  p.thigh[0] = glm::mix(-12.0f, -22.0f, release);
  p.shin[0] = glm::mix(14.0f, 20.0f, release);
  LevelFeet(p);
  return p;
}

// Hit from behind or while running: the knees go, he pitches forward and lands face down.
BodyPose DeathForward(float t) {
  BodyPose p = Hit(std::min(t, 0.15f));
  p.hips.z = 0.0f;
  p.spine.x = -p.spine.x;
  p.chest.x = -p.chest.x * 0.5f;
  // Same scheme as Death but quicker: buckling from 0.08 to 0.38 s, falling from 0.3 to 0.85,
  // settling until 1.15. The hips travel forward and the pitch is positive, toward 88 degrees.
  const float buckle = Smooth((t - 0.08f) / 0.3f);
  const float fall = std::clamp((t - 0.3f) / 0.55f, 0.0f, 1.0f);
  const float f = fall * fall;
  const float settle = Smooth((t - 0.85f) / 0.3f);
  const float bounce = t > 0.85f && t < 1.05f ? 0.02f * std::sin((t - 0.85f) / 0.2f * kPi) : 0.0f;
  p.hips.y = glm::mix(glm::mix(0.975f, 0.7f, buckle), 0.13f, f) + bounce;
  p.hips.z = glm::mix(0.05f * buckle, 0.45f, f);
  p.hipsTurn = {glm::mix(10.0f * buckle, 88.0f, f), 0.0f, -5.0f * f};
  p.spine = {glm::mix(12.0f, 2.0f, f), 0.0f, 0.0f};
  p.chest = {glm::mix(10.0f, 0.0f, f), glm::mix(0.0f, -6.0f, f), 0.0f};
  // The head tips back as the chest goes down, then turns 60 degrees aside while the body settles.
  p.head = {glm::mix(15.0f, -55.0f, f), glm::mix(0.0f, -60.0f, settle), 0.0f};
  for (int side = 0; side < 2; ++side) {
    const float bend = glm::mix(1.0f, 0.2f, f);
    p.thigh[side] = glm::mix(0.0f, -55.0f, buckle) * bend + (side == 0 ? 4.0f : -8.0f) * settle;
    p.shin[side] = glm::mix(4.0f, 95.0f, buckle) * glm::mix(1.0f, 0.25f, f) + 10.0f * settle;
    // Ends at 60 degrees instead of Death's 25, stretching the toes out behind a body that lies
    // face down.
    p.foot[side] = glm::mix(-(p.thigh[side] + p.shin[side]), 60.0f, f);
  }
  p.legSpread = glm::mix(3.0f, 8.0f, settle);
  p.hold = Mix(kPortArms, kDropped, Smooth((t - 0.3f) / 0.5f));
  return p;
}

ModelClip Sample(const Skeleton& s, const char* name, float duration, const std::function<BodyPose(float)>& pose) {
  ModelClip clip;
  clip.name = name;
  // One key more than the number of steps, so both ends get a key: a 1 s clip has 15 steps and 16
  // keys. At least two keys also keeps the division by keys - 1 below valid.
  const int keys = std::max(2, static_cast<int>(std::lround(duration * kKeysPerSecond)) + 1);
  std::vector<std::vector<ModelNode>> frames(static_cast<std::size_t>(keys));
  std::vector<float> times;
  for (int k = 0; k < keys; ++k) {
    const float t = duration * static_cast<float>(k) / static_cast<float>(keys - 1);
    times.push_back(t);
    Apply(s, pose(t), frames[static_cast<std::size_t>(k)]);
  }
  // One track per joint, moving or not, so switching clips leaves no bone in the pose of the
  // previous one.
  for (const int node : s.doc.joints) {
    const std::string& bone = s.doc.nodes[static_cast<std::size_t>(node)].name;
    ModelTrack track{node, times, {}, {}};
    for (const auto& frame : frames) {
      glm::quat q = frame[static_cast<std::size_t>(node)].rotation;
      // Keep neighbouring keys on the same side so interpolation takes the short way.
      if (!track.rotations.empty() && glm::dot(track.rotations.back(), q) < 0.0f) q = -q;
      track.rotations.push_back(q);
      // These are the two bones whose translation Apply sets. If a pose is to move another bone,
      // add it here too, or its shift is lost from the clips.
      if (bone == "hips" || bone == "rifle")
        track.translations.push_back(frame[static_cast<std::size_t>(node)].translation);
    }
    clip.tracks.push_back(std::move(track));
  }
  return clip;
}

// Offsets are relative to the parent, in metres. Summed, they put the chest at 1.24, the shoulders
// at 1.45, the head at 1.58 and the ankles at 0.08 above the ground.
Skeleton BuildSkeleton() {
  Skeleton s;
  s.Add("soldier", "", {0, 0, 0}, false);
  // Index 0 here and meshNode = 1 below rely on these two nodes being added first.
  s.doc.nodes[0].scale = glm::vec3(kWorldScale);
  s.Add("soldier_body", "soldier", {0, 0, 0}, false);
  s.doc.meshNode = 1;
  s.Add("hips", "soldier", {0.0f, 0.98f, 0.0f});
  s.Add("spine", "hips", {0.0f, 0.10f, 0.0f});
  s.Add("chest", "spine", {0.0f, 0.16f, 0.0f});
  s.Add("neck", "chest", {0.0f, 0.26f, 0.0f});
  s.Add("head", "neck", {0.0f, 0.08f, 0.0f});
  // Left is +x, since the soldier faces +z.
  for (const auto& [suffix, x] : {std::pair{"_l", 1.0f}, std::pair{"_r", -1.0f}}) {
    const std::string sfx = suffix;
    s.Add("upperarm" + sfx, "chest", {x * kShoulderX, kShoulderY, 0.0f});
    s.Add("forearm" + sfx, "upperarm" + sfx, {0.0f, -kUpperArm, 0.0f});
    s.Add("hand" + sfx, "forearm" + sfx, {0.0f, -kForearm, 0.0f});
    s.Add("thigh" + sfx, "hips", {x * 0.10f, -0.06f, 0.0f});
    s.Add("shin" + sfx, "thigh" + sfx, {0.0f, -0.43f, 0.0f});
    s.Add("foot" + sfx, "shin" + sfx, {0.0f, -0.41f, 0.0f});
  }
  s.Add("rifle", "chest", kLowReady.position);
  s.doc.nodes.back().rotation = Euler(kLowReady.euler);
  // Not a joint and never animated: it rides on the rifle and marks the end of the barrel for
  // whoever looks it up.
  s.Add("muzzle", "rifle", PointsOf(GunKind::Rifle).muzzle, false);
  return s;
}

// Bone origins in the root's frame, arms hanging, for building the body around them.
glm::vec3 BindOrigin(const Skeleton& s, const std::string& bone) {
  // Needs bindPose to be filled in first. The matrices include the root's scale, which the
  // division removes: a shoulder at 0.725 comes back as 1.45.
  const std::vector<glm::mat4> m = NodeMatrices(s.doc.bindPose);
  return glm::vec3(m[static_cast<std::size_t>(s.node.at(bone))][3]) / kWorldScale;
}

using Rings = std::vector<glm::vec3>;  // (height, radius x, radius z), bottom first

// Hips, belt, waist and chest: round, wider at the shoulders, flatter front to back.
void BuildTorso(const Skeleton& s, MeshBuilder& b) {
  // Heights here and in the vest, head, headgear and kind gear are written out from the ground up
  // in the bind pose, so they don't follow a change to the skeleton's offsets; the limbs do,
  // through BindOrigin. Joint, part and colour stay set in the builder until changed, so the order
  // of these calls matters.
  b.SetJoint(s.Joint("hips"));
  b.SetPart(kUniformPart);
  b.SetColour(kTintLight);
  b.Lathe(At({0, 0.86f, 0}),
          Rings{{0.0f, 0.13f, 0.09f}, {0.06f, 0.158f, 0.108f}, {0.14f, 0.162f, 0.108f}, {0.21f, 0.152f, 0.1f}}, 14);
  b.SetPart(kFixed);
  b.SetColour(kBelt);
  b.Lathe(At({0, 1.035f, 0}), Rings{{0.0f, 0.166f, 0.114f}, {0.045f, 0.166f, 0.114f}}, 14);
  b.SetColour(kGoggles);
  b.Box(At({0, 1.057f, 0.116f}), {0.03f, 0.02f, 0.006f});  // buckle
  b.SetJoint(s.Joint("spine"));
  b.SetPart(kUniformPart);
  b.SetColour(kTintLight);
  b.Lathe(At({0, 1.06f, 0}), Rings{{0.0f, 0.15f, 0.098f}, {0.08f, 0.148f, 0.095f}, {0.16f, 0.155f, 0.098f}}, 14);
  b.SetJoint(s.Joint("chest"));
  b.Lathe(At({0, 1.2f, 0}),
          Rings{{0.0f, 0.155f, 0.098f},
                {0.1f, 0.17f, 0.106f},
                {0.2f, 0.19f, 0.108f},
                {0.26f, 0.178f, 0.1f},
                {0.3f, 0.12f, 0.078f},
                {0.32f, 0.06f, 0.05f}},
          14);
  b.SetColour(kTintDark);
  b.Lathe(At({0, 1.47f, 0.005f}), Rings{{0.0f, 0.085f, 0.075f}, {0.035f, 0.07f, 0.065f}}, 12);  // collar
}

// Plate carrier with magazine pouches, grenades, a radio and its aerial.
void BuildVest(const Skeleton& s, MeshBuilder& b) {
  b.SetJoint(s.Joint("chest"));
  // A part of its own, so the carrier and all it bears can be hidden together; the torso
  // underneath is complete without it.
  b.SetPart(kVestPart);
  b.SetColour(kTintLight);
  b.Lathe(At({0, 1.17f, 0.004f}),
          Rings{{0.0f, 0.17f, 0.118f},
                {0.1f, 0.18f, 0.124f},
                {0.2f, 0.195f, 0.125f},
                {0.27f, 0.18f, 0.114f},
                {0.3f, 0.14f, 0.1f}},
          14);
  b.SetColour(kTintDark);
  for (const float x : {-0.1f, 0.0f, 0.1f}) {
    b.TaperedBox(At({x, 1.235f, 0.132f}), {0.042f, 0.058f, 0.026f}, {0.95f, 0.9f});  // magazine pouch
    b.Box(At({x, 1.296f, 0.134f}), {0.044f, 0.008f, 0.03f});                         // its flap
  }
  for (const float x : {-0.17f, 0.17f}) b.Ellipsoid(At({x, 1.2f, 0.07f}), {0.03f, 0.036f, 0.03f}, 6, 4);  // grenades
  b.Box(At({0, 1.37f, 0.14f}), {0.12f, 0.03f, 0.012f});                                                   // admin panel
  b.Box(At({0.06f, 1.36f, -0.135f}), {0.06f, 0.085f, 0.028f});                                            // radio
  b.SetColour(kBelt);
  b.Cylinder(At({0.1f, 1.42f, -0.14f}, {-90.0f, 0, 0}), 0.005f, 0.32f, 4);                    // aerial
  b.Box(At({-0.06f, 1.33f, -0.132f}), {0.05f, 0.1f, 0.024f});                                 // hydration pack
  for (const float x : {-0.11f, 0.11f}) b.Box(At({x, 1.46f, 0.0f}), {0.03f, 0.012f, 0.11f});  // shoulder straps
  b.SetPart(kFixed);
}

// A face that reads at a few metres: brow, eyes, nose, mouth, ears, a jaw.
void BuildHead(const Skeleton& s, MeshBuilder& b) {
  b.SetJoint(s.Joint("neck"));
  b.SetPart(kFixed);
  b.SetColour(pal::kSkinShade);
  b.Lathe(At({0, 1.46f, 0.0f}), Rings{{0.0f, 0.056f, 0.056f}, {0.08f, 0.05f, 0.052f}, {0.16f, 0.048f, 0.05f}}, 10);
  b.SetJoint(s.Joint("head"));
  b.SetColour(pal::kSkin);
  b.Ellipsoid(At({0, 1.67f, 0.008f}), {0.088f, 0.108f, 0.1f}, 16, 10);                            // skull
  b.Ellipsoid(At({0, 1.615f, 0.03f}), {0.075f, 0.065f, 0.078f}, 12, 6);                           // jaw and cheeks
  b.TaperedBox(At({0, 1.655f, 0.105f}, {-12.0f, 0, 0}), {0.013f, 0.026f, 0.014f}, {0.6f, 0.5f});  // nose
  for (const float x : {-0.092f, 0.092f}) b.Ellipsoid(At({x, 1.66f, 0.0f}), {0.014f, 0.028f, 0.02f}, 6, 3);  // ears
  b.SetColour(pal::kSkinShade);
  b.Box(At({0, 1.694f, 0.094f}), {0.06f, 0.008f, 0.012f});  // brow ridge
  b.SetColour(Hex(0xf0ece4));
  for (const float x : {-0.033f, 0.033f}) b.Ellipsoid(At({x, 1.675f, 0.088f}), {0.016f, 0.009f, 0.008f}, 6, 3);
  b.SetColour(Hex(0x2a2118));
  for (const float x : {-0.033f, 0.033f}) {
    b.Ellipsoid(At({x, 1.675f, 0.095f}), {0.0075f, 0.0075f, 0.004f}, 6, 3);                  // iris
    b.Box(At({x, 1.692f, 0.097f}, {0, 0, x > 0 ? -6.0f : 6.0f}), {0.02f, 0.0035f, 0.005f});  // brow
  }
  b.SetColour(Hex(0x7a4a3a));
  b.Box(At({0, 1.612f, 0.1f}), {0.024f, 0.005f, 0.006f});  // mouth
  b.SetColour(kBoots);
  b.Ellipsoid(At({0, 1.7f, -0.012f}), {0.094f, 0.09f, 0.1f}, 14, 5, 0.0f);  // hair, under any headgear
}

// Helmet with cover, rim, straps, goggles and a mount; a patrol cap instead when the dress says so.
void BuildHeadgear(const Skeleton& s, MeshBuilder& b, SoldierKind kind) {
  // Helmet and cap are both built into each model, in the same place but as separate parts, so one
  // of them has to be hidden when the soldier is shown. Only the cap depends on the kind.
  b.SetJoint(s.Joint("head"));
  b.SetPart(kHelmetPart);
  b.SetColour(kTintLight);
  b.Ellipsoid(At({0, 1.685f, -0.005f}), {0.122f, 0.125f, 0.132f}, 14, 6, -0.12f);
  b.SetColour(kTintDark);
  b.Lathe(At({0, 1.66f, -0.005f}), Rings{{0.0f, 0.128f, 0.138f}, {0.014f, 0.126f, 0.136f}}, 16);  // rim
  b.Lathe(At({0, 1.715f, -0.005f}), Rings{{0.0f, 0.123f, 0.133f}, {0.02f, 0.121f, 0.131f}}, 16);  // band
  b.Box(At({0, 1.775f, 0.095f}, {-20.0f, 0, 0}), {0.03f, 0.02f, 0.014f});                         // mount
  b.SetColour(kGoggles);
  for (const float x : {-0.04f, 0.04f}) b.Box(At({x, 1.73f, 0.118f}, {-15.0f, 0, 0}), {0.03f, 0.016f, 0.012f});
  b.SetColour(kBelt);
  for (const float x : {-0.085f, 0.085f}) b.Box(At({x, 1.6f, 0.03f}), {0.006f, 0.055f, 0.008f});
  b.SetPart(kCapPart);
  b.SetColour(kTintLight);
  switch (kind) {
    case SoldierKind::Harbor:  // knitted watch cap, rolled up at the brim
      b.Ellipsoid(At({0, 1.7f, -0.005f}), {0.1f, 0.1f, 0.108f}, 14, 5, -0.05f);
      b.SetColour(kTintDark);
      b.Lathe(At({0, 1.665f, -0.005f}), Rings{{0.0f, 0.102f, 0.11f}, {0.035f, 0.104f, 0.112f}}, 14);
      break;
    case SoldierKind::Desert:  // wide-brimmed hat
      b.Ellipsoid(At({0, 1.71f, -0.005f}), {0.1f, 0.085f, 0.108f}, 14, 5, 0.0f);
      b.SetColour(kTintDark);
      b.Lathe(At({0, 1.7f, -0.005f}), Rings{{0.0f, 0.17f, 0.18f}, {0.012f, 0.165f, 0.175f}, {0.018f, 0.1f, 0.108f}},
              16);
      break;
    case SoldierKind::Summit:  // fur hat with ear flaps
      b.Ellipsoid(At({0, 1.705f, -0.005f}), {0.112f, 0.1f, 0.118f}, 14, 5, -0.1f);
      b.SetColour(kTintDark);
      for (const float x : {-0.1f, 0.1f}) b.Ellipsoid(At({x, 1.64f, -0.005f}), {0.025f, 0.055f, 0.05f}, 6, 4);
      break;
    case SoldierKind::Officer:  // beret pulled to the right
      b.Ellipsoid(At({-0.02f, 1.735f, -0.01f}, {0, 0, 10.0f}), {0.115f, 0.05f, 0.115f}, 14, 4, -0.2f);
      b.SetColour(kGoggles);
      b.Box(At({0.05f, 1.725f, 0.1f}), {0.015f, 0.018f, 0.006f});  // badge
      break;
    case SoldierKind::Rifleman:
      b.Ellipsoid(At({0, 1.715f, -0.005f}), {0.104f, 0.088f, 0.112f}, 14, 5, 0.0f);               // crown
      b.Lathe(At({0, 1.69f, -0.005f}), Rings{{0.0f, 0.1f, 0.108f}, {0.03f, 0.102f, 0.11f}}, 14);  // band
      b.SetColour(kTintDark);
      b.TaperedBox(At({0, 1.722f, 0.125f}, {-8.0f, 0, 0}), {0.075f, 0.006f, 0.045f}, {0.85f, 0.7f});  // peak
      break;
  }
  b.SetPart(kFixed);
}

// What sets each kind apart at a distance: rain collar, scarf, parka and pack, an officer's kit.
void BuildKindGear(const Skeleton& s, MeshBuilder& b, SoldierKind kind) {
  b.SetJoint(s.Joint("chest"));
  const glm::vec3 up{-90.0f, 0.0f, 0.0f};  // a cylinder standing up
  switch (kind) {
    case SoldierKind::Harbor:
      b.SetPart(kUniformPart);
      b.SetColour(kTintDark);
      b.Lathe(At({0, 1.44f, -0.005f}), Rings{{0.0f, 0.12f, 0.1f}, {0.06f, 0.1f, 0.09f}, {0.1f, 0.075f, 0.07f}}, 12);
      b.SetPart(kGearPart);
      for (const float x : {-0.12f, 0.12f}) b.Box(At({x, 1.16f, 0.11f}), {0.04f, 0.03f, 0.03f});  // belt pouches
      break;
    case SoldierKind::Desert:
      b.SetPart(kFixed);
      b.SetColour(Hex(0xcbb994));
      b.Lathe(At({0, 1.43f, 0.0f}), Rings{{0.0f, 0.115f, 0.1f}, {0.06f, 0.1f, 0.095f}, {0.12f, 0.07f, 0.075f}}, 12);
      // The tail hangs on the spine so that it follows the back when the chest turns; the joint is
      // set back to the chest for the canteen.
      b.SetJoint(s.Joint("spine"));
      b.TaperedBox(At({0.0f, 1.2f, -0.12f}, {10.0f, 0, 0}), {0.07f, 0.12f, 0.01f}, {1.8f, 1.0f});  // the scarf's tail
      b.SetJoint(s.Joint("chest"));
      b.SetPart(kGearPart);
      b.SetColour(kTintDark);
      b.Cylinder(At({0.14f, 1.1f, -0.06f}, up), 0.035f, 0.1f, 8);  // canteen
      break;
    case SoldierKind::Summit:
      b.SetPart(kUniformPart);
      b.SetColour(kTintLight);
      // Larger than the vest's shell at each height, so the coat covers it, and it counts as
      // uniform, so it stays when the vest is hidden.
      b.Lathe(At({0, 1.08f, 0.0f}),
              Rings{{0.0f, 0.19f, 0.14f}, {0.18f, 0.205f, 0.14f}, {0.34f, 0.2f, 0.13f}, {0.4f, 0.15f, 0.11f}}, 14);
      b.SetPart(kFixed);
      b.SetColour(Hex(0xd8d2c4));
      b.Lathe(At({0, 1.45f, -0.01f}), Rings{{0.0f, 0.13f, 0.12f}, {0.05f, 0.14f, 0.13f}, {0.1f, 0.1f, 0.1f}}, 14);
      b.SetPart(kGearPart);
      b.SetColour(kTintDark);
      b.BevelBox(At({0, 1.32f, -0.2f}), {0.15f, 0.17f, 0.08f}, 0.03f);  // pack
      b.SetPart(kFixed);
      b.SetColour(Hex(0x3b4a5a));
      b.Cylinder(At({-0.17f, 1.52f, -0.2f}, {0, 90.0f, 0}), 0.05f, 0.34f, 10);  // bedroll
      break;
    case SoldierKind::Officer:
      b.SetPart(kGearPart);
      b.SetColour(kTintDark);
      b.Box(At({-0.13f, 1.1f, 0.06f}, {0, 0, 8.0f}), {0.02f, 0.09f, 0.07f});  // map case
      b.SetPart(kFixed);
      b.SetColour(kGoggles);
      for (const float x : {-0.025f, 0.025f}) b.Cylinder(At({x, 1.3f, 0.13f}, up), 0.018f, 0.07f, 8);  // binoculars
      break;
    case SoldierKind::Rifleman:
      break;
  }
  b.SetPart(kFixed);
}

// A gloved hand: palm, fingers curled round a grip, the thumb beside them.
void BuildHand(MeshBuilder& b, glm::vec3 wrist, float side) {
  b.SetColour(kGloves);
  b.Box(At(wrist - glm::vec3(0, 0.045f, 0.0f)), {0.026f, 0.045f, 0.04f});
  // Side is +1 for the left hand and -1 for the right, which mirrors the offsets and the tilt of
  // the fingers.
  b.Box(At(wrist + glm::vec3(-side * 0.008f, -0.1f, 0.0f), {0, 0, side * 20.0f}), {0.012f, 0.026f, 0.036f});  // fingers
  b.Box(At(wrist + glm::vec3(side * 0.022f, -0.06f, 0.035f), {30.0f, 0, 0}), {0.011f, 0.025f, 0.01f});        // thumb
}

void BuildLimbs(const Skeleton& s, MeshBuilder& b) {
  for (const char* sfx : {"_l", "_r"}) {
    const std::string side = sfx;
    const float outward = side == "_l" ? 1.0f : -1.0f;
    const glm::vec3 shoulder = BindOrigin(s, "upperarm" + side);
    const glm::vec3 elbow = BindOrigin(s, "forearm" + side);
    const glm::vec3 wrist = BindOrigin(s, "hand" + side);
    b.SetJoint(s.Joint("upperarm" + side));
    b.SetPart(kUniformPart);
    b.SetColour(kTintLight);
    // Each limb piece is built upward from its lower joint and follows one bone, so neighbours
    // overlap to hide the gap when the joint bends: the upper arm starts 0.02 m below the elbow
    // and the forearm ends 0.015 m above it. Keep the overlap when changing ring heights.
    b.Lathe(At(elbow - glm::vec3(0, 0.02f, 0)),
            Rings{{0.0f, 0.046f, 0.05f},
                  {0.14f, 0.052f, 0.058f},
                  {0.25f, 0.06f, 0.064f},
                  {0.3f, 0.05f, 0.052f},
                  {0.33f, 0.0f, 0.0f}},
            10);
    b.SetPart(kGearPart);
    b.SetColour(kTintDark);
    // The minus signs cancel for x: the pad ends up 0.012 m outward and 0.05 m below the shoulder
    // joint.
    b.Ellipsoid(At(shoulder - glm::vec3(-outward * 0.012f, 0.05f, 0)), {0.06f, 0.055f, 0.066f}, 8, 4, -0.2f);
    b.SetJoint(s.Joint("forearm" + side));
    b.SetPart(kUniformPart);
    b.SetColour(kTintDark);
    b.Lathe(At(wrist - glm::vec3(0, 0.005f, 0)),
            Rings{{0.0f, 0.036f, 0.04f},
                  {0.03f, 0.04f, 0.044f},
                  {0.13f, 0.044f, 0.048f},
                  {0.24f, 0.046f, 0.05f},
                  {0.27f, 0.0f, 0.0f}},
            10);
    b.SetPart(kGearPart);
    b.Ellipsoid(At(elbow + glm::vec3(0, -0.015f, -0.035f)), {0.04f, 0.045f, 0.025f}, 6, 3);  // elbow pad
    b.SetJoint(s.Joint("hand" + side));
    b.SetPart(kFixed);
    BuildHand(b, wrist, outward);
    const glm::vec3 hip = BindOrigin(s, "thigh" + side);
    const glm::vec3 knee = BindOrigin(s, "shin" + side);
    const glm::vec3 ankle = BindOrigin(s, "foot" + side);
    b.SetJoint(s.Joint("thigh" + side));
    b.SetPart(kUniformPart);
    b.SetColour(kTintLight);
    b.Lathe(At(knee - glm::vec3(0, 0.02f, 0)),
            Rings{{0.0f, 0.058f, 0.062f},
                  {0.14f, 0.068f, 0.074f},
                  {0.3f, 0.08f, 0.085f},
                  {0.43f, 0.085f, 0.085f},
                  {0.47f, 0.07f, 0.07f}},
            10);
    b.SetColour(kTintDark);
    b.Box(At(hip + glm::vec3(outward * 0.075f, -0.21f, 0.005f)), {0.018f, 0.065f, 0.052f});  // cargo pocket
    b.SetPart(kGearPart);
    if (side == "_r") {
      b.Box(At(hip + glm::vec3(-0.085f, -0.12f, 0.0f)), {0.025f, 0.07f, 0.04f});  // holster
      b.SetColour(kGoggles);
      b.Box(At(hip + glm::vec3(-0.09f, -0.07f, 0.0f)), {0.02f, 0.03f, 0.03f});  // its pistol grip
    } else {
      b.Box(At(hip + glm::vec3(0.09f, -0.02f, -0.02f)), {0.022f, 0.05f, 0.035f});  // dump pouch
    }
    b.SetJoint(s.Joint("shin" + side));
    b.SetPart(kUniformPart);
    b.SetColour(kTintLight);
    b.Lathe(At(ankle + glm::vec3(0, 0.04f, 0)),
            Rings{{0.0f, 0.046f, 0.05f},
                  {0.16f, 0.056f, 0.064f},
                  {0.3f, 0.058f, 0.064f},
                  {0.39f, 0.055f, 0.06f},
                  {0.41f, 0.0f, 0.0f}},
            10);
    b.SetPart(kGearPart);
    b.SetColour(kTintDark);
    b.Ellipsoid(At(knee + glm::vec3(0, -0.03f, 0.05f)), {0.048f, 0.055f, 0.028f}, 6, 3);  // knee pad
    b.SetJoint(s.Joint("foot" + side));
    b.SetPart(kFixed);
    b.SetColour(kBoots);
    b.Lathe(At(ankle + glm::vec3(0, -0.03f, 0)), Rings{{0.0f, 0.056f, 0.064f}, {0.1f, 0.05f, 0.056f}}, 10);  // upper
    // Boot and sole take only x and z from the ankle; their heights are measured from the ground,
    // so the soles stay on the floor if the leg lengths change.
    b.TaperedBox(At({ankle.x, 0.042f, ankle.z + 0.045f}), {0.052f, 0.028f, 0.115f}, {0.9f, 0.85f});
    b.SetColour(kGoggles);
    b.Box(At({ankle.x, 0.008f, ankle.z + 0.04f}), {0.058f, 0.008f, 0.128f});  // sole
  }
}

void BuildRifle(const Skeleton& s, MeshBuilder& b) {
  b.SetJoint(s.Joint("rifle"));
  const std::vector<glm::mat4> m = NodeMatrices(s.doc.bindPose);
  // The bone's bind matrix with the root's half scale undone (0.5 * 2 = 1), so the gun is laid out
  // in the same metres as the body. It must be the bind placement, as the rifle bone then carries
  // the gun from there.
  const glm::mat4 place =
      glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / kWorldScale)) * m[static_cast<std::size_t>(s.node.at("rifle"))];
  BuildGun(b, place, GunKind::Rifle);
}

}  // namespace

ModelDoc MakeSoldierModel(SoldierKind kind) {
  Skeleton s = BuildSkeleton();
  // Must come before the Build calls, because BindOrigin and BuildRifle read it.
  s.doc.bindPose = s.doc.nodes;
  ModelPalette palette;
  MeshBuilder b(&palette);
  BuildTorso(s, b);
  BuildVest(s, b);
  BuildHead(s, b);
  BuildHeadgear(s, b, kind);
  BuildKindGear(s, b, kind);
  BuildLimbs(s, b);
  BuildRifle(s, b);
  // A copy, so posing doc.nodes below leaves the skeleton in its bind pose for the clips.
  ModelDoc doc = s.doc;
  doc.vertices = b.Vertices();
  doc.indices = b.Indices();
  Apply(s, Idle(0.0f), doc.nodes);  // the rest pose is standing ready, not the arms-down bind pose
  // A looping clip must last a whole number of each wave's period, or it jumps at the seam: 4 s
  // here for waves of 2 and 4, 2 s for Aim's 1, 5 s for Crouch's 2.5 and 5, 6 s for Cover's 2, 3
  // and 6. The two strides pass their clip length as the period for the same reason.
  doc.clips.push_back(Sample(s, "idle", 4.0f, Idle));
  doc.clips.push_back(
      Sample(s, "walk", 1.0f, [](float t) { return Stride(t, 1.0f, 22.0f, 38.0f, 4.0f, 0.0f, kLowReady); }));
  doc.clips.push_back(
      Sample(s, "run", 0.6f, [](float t) { return Stride(t, 0.6f, 38.0f, 75.0f, 16.0f, 0.04f, kPortArms); }));
  doc.clips.push_back(Sample(s, "aim", 2.0f, Aim));
  doc.clips.push_back(Sample(s, "fire", 0.3f, Fire));
  doc.clips.push_back(Sample(s, "hit", 0.45f, Hit));
  doc.clips.push_back(Sample(s, "death", 1.3f, Death));
  // The same fall by the way the body was going: backward is "death", forward lands face down.
  doc.clips.push_back(Sample(s, "death_backward", 1.3f, Death));
  doc.clips.push_back(Sample(s, "death_forward", 1.2f, DeathForward));
  doc.clips.push_back(Sample(s, "crouch", 5.0f, Crouch));
  doc.clips.push_back(Sample(s, "cover", 6.0f, Cover));
  doc.clips.push_back(Sample(s, "throw", 1.0f, Throw));
  // Taken after all shapes are built, when the palette has met each colour they use.
  doc.picture = palette.Picture();
  // Names the game looks up to dress a soldier; the colours are the undressed soldier's.
  doc.parts = {{"soldier", Hex(0xffffff)}, {"uniform", kUniform}, {"gear", kVest}, {"vest", kVest},
               {"helmet", kHelmet},        {"cap", kUniform}};
  return doc;
}

}  // namespace rl::assetgen
