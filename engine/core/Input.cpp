/*
 * Keeps one process-wide record of key, mouse and pad state, which the Set calls write and the Get
 * calls read. Each button is an Edge whose down and up flags latch when fed and stay set until
 * EndFrame clears them, while held carries over. Named axes and buttons are worked out from that
 * state on every read. The order within a frame is feed, read, then EndFrame. Access takes no
 * lock, so feeding and reading belong on one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kPadButtons = static_cast<int>(PadButton::Count);
constexpr int kPadAxes = static_cast<int>(PadAxis::Count);
constexpr float kStickDeadZone = 0.2f;

// A press and a release fed within one frame leave down and up both true with held false, so a
// quick tap is still seen. Setting an already held button again raises no new down, so key repeat
// does not count as presses.
struct Edge {
  bool held = false;
  bool down = false;
  bool up = false;
  void Set(bool on) {
    if (on && !held) down = true;
    if (!on && held) up = true;
    held = on;
  }
  void NewFrame() { down = up = false; }
};

struct State {
  std::array<Edge, kKeys> keys{};
  std::array<Edge, 3> mouse{};
  std::array<Edge, kPadButtons> pad{};
  std::array<float, kPadAxes> axes{};
  glm::vec2 mousePos{0, 0};
  glm::vec2 lastMousePos{0, 0};
  bool mouseSeen = false;
  float scroll = 0;
  bool padConnected = false;
};

State& S() {
  static State s;
  return s;
}

// Codes outside the table are clamped, not rejected: a negative one shares the slot of None, and
// one past the end shares the slot of F12.
int Index(Key k) { return std::clamp(static_cast<int>(k), 0, kKeys - 1); }

// The dead zone cuts without rescaling: 0.19 reads 0 but 0.2 reads 0.2. GetPadAxis itself returns
// the value as fed; only the named axes pass through here.
float Stick(float v) { return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// Two keys on one side count once, so A with Left gives -1, not -2. Opposite sides cancel to 0,
// which Combine treats as no key, letting the stick through.
float KeyPair(Key negA, Key negB, Key posA, Key posB) {
  float v = 0;
  if (Input::GetKey(negA) || Input::GetKey(negB)) v -= 1;
  if (Input::GetKey(posA) || Input::GetKey(posB)) v += 1;
  return v;
}

// Keys win over the stick when both are used, so a resting pad never masks the keyboard.
float Combine(float keys, float stick) { return keys != 0 ? keys : stick; }

}  // namespace

bool Input::GetKey(Key k) { return S().keys[Index(k)].held; }
bool Input::GetKeyDown(Key k) { return S().keys[Index(k)].down; }
bool Input::GetKeyUp(Key k) { return S().keys[Index(k)].up; }
bool Input::anyKey() {
  // Pad buttons are not scanned, so a pad press alone leaves this false.
  return std::any_of(S().keys.begin(), S().keys.end(), [](const Edge& e) { return e.held; }) ||
         std::any_of(S().mouse.begin(), S().mouse.end(), [](const Edge& e) { return e.held; });
}
bool Input::anyKeyDown() {
  return std::any_of(S().keys.begin(), S().keys.end(), [](const Edge& e) { return e.down; }) ||
         std::any_of(S().mouse.begin(), S().mouse.end(), [](const Edge& e) { return e.down; });
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[static_cast<size_t>(b)].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouse[static_cast<size_t>(b)].down; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouse[static_cast<size_t>(b)].up; }
glm::vec2 Input::mousePosition() { return S().mousePos; }
float Input::mouseScrollDelta() { return S().scroll; }
// The old position moves up only in EndFrame, so several reports in one frame add up: 100, then
// 104, then 110 gives 10.
glm::vec2 Input::mouseDelta() { return S().mousePos - S().lastMousePos; }

bool Input::GetPadButton(PadButton b) { return S().pad[static_cast<size_t>(b)].held; }
bool Input::GetPadButtonDown(PadButton b) { return S().pad[static_cast<size_t>(b)].down; }
float Input::GetPadAxis(PadAxis a) { return S().axes[static_cast<size_t>(a)]; }
bool Input::padConnected() { return S().padConnected; }

float Input::GetAxisRaw(std::string_view name) {
  if (name == "Horizontal") {
    return Combine(KeyPair(Key::A, Key::Left, Key::D, Key::Right), Stick(GetPadAxis(PadAxis::LeftX)));
  }
  if (name == "Vertical") {
    // Pad sticks report +1 for down; the game's "Vertical" is +1 for forward.
    return Combine(KeyPair(Key::S, Key::Down, Key::W, Key::Up), -Stick(GetPadAxis(PadAxis::LeftY)));
  }
  if (name == "Mouse X") return mouseDelta().x * kMouseAxisPerPixel + Stick(GetPadAxis(PadAxis::RightX));
  // The stick is subtracted because it reports +1 for down, while pointer y grows upward. Moving
  // 20 pixels up with the stick at rest gives 2, so this axis is not bounded to -1..1.
  if (name == "Mouse Y") return mouseDelta().y * kMouseAxisPerPixel - Stick(GetPadAxis(PadAxis::RightY));
  return 0;
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

namespace {
// The caller's pick chooses the flag, so held, down and up share one table of names. Key and pad
// edges are tested separately: pressing South while Space is held makes "Jump" go down a second
// time, and letting go of one reports up while the other still holds it.
template <typename Pick>
bool Button(std::string_view name, Pick pick) {
  if (name == "Jump")
    return pick(S().keys[Index(Key::Space)]) || pick(S().pad[static_cast<size_t>(PadButton::South)]);
  if (name == "Submit")
    return pick(S().keys[Index(Key::Return)]) || pick(S().pad[static_cast<size_t>(PadButton::South)]);
  if (name == "Cancel")
    return pick(S().keys[Index(Key::Escape)]) || pick(S().pad[static_cast<size_t>(PadButton::East)]);
  return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
  return Button(name, [](const Edge& e) { return e.held; });
}
bool Input::GetButtonDown(std::string_view name) {
  return Button(name, [](const Edge& e) { return e.down; });
}
bool Input::GetButtonUp(std::string_view name) {
  return Button(name, [](const Edge& e) { return e.up; });
}

void Input::SetKey(Key k, bool down) { S().keys[Index(k)].Set(down); }
void Input::SetMouseButton(int b, bool down) {
  if (b >= 0 && b < 3) S().mouse[static_cast<size_t>(b)].Set(down);
}
void Input::SetMousePosition(glm::vec2 p) {
  if (!S().mouseSeen) {
    S().lastMousePos = p;  // the first report is not a movement
    S().mouseSeen = true;
  }
  S().mousePos = p;
}
void Input::AddMouseScroll(float d) { S().scroll += d; }
void Input::SetPadButton(PadButton b, bool down) { S().pad[static_cast<size_t>(b)].Set(down); }
void Input::SetPadAxis(PadAxis a, float v) { S().axes[static_cast<size_t>(a)] = v; }
// Changes the flag alone; pad buttons and axes keep their last fed values until fed again or
// Reset.
void Input::SetPadConnected(bool c) { S().padConnected = c; }

// Must run after the frame's readers, or they would miss its presses. Held flags and pad axes
// stay, since no new event arrives for a button that is simply kept down.
void Input::EndFrame() {
  State& s = S();
  for (auto& e : s.keys) e.NewFrame();
  for (auto& e : s.mouse) e.NewFrame();
  for (auto& e : s.pad) e.NewFrame();
  s.lastMousePos = s.mousePos;
  s.scroll = 0;
}

// Clears mouseSeen too, so the next position report counts as no movement. Keys that were held
// raise no up edge.
void Input::Reset() { S() = State{}; }

}  // namespace engine
