/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters write local
 * fields, then MarkDirty raises the version and dirty flag through the subtree, and
 * localToWorldMatrix rebuilds its cached matrix at the next read. World setters first convert into
 * the parent's space. The hierarchy is stored on both sides, as parent_ and children_, with
 * parentless objects listed in their scene's roots, so SetParent must change these together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270; 725
// becomes 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Values a hair below 360 read as 0, so 0 stays 0 after a round trip.
  if (d >= 359.9999f) d = 0;
  return d;
}

}  // namespace

// The rightmost factor acts first, which gives the order Z, X, Y. QuatToEuler takes its formulas
// from this same product, so the two must change together.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// X comes from an arcsine and so lies within 90 degrees of level. Other inputs come back as an
// equal rotation with different numbers: (100, 0, 0) reads as about (80, 180, 180).
glm::vec3 QuatToEuler(const glm::quat& q) {
  // M = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // This element equals -sin(x). Past the limit below, x is within about 0.26 degrees of vertical,
  // and the terms used for y and z shrink towards zero with cos(x).
  const float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: the Y and Z turns coincide; fold them into Y.
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // At x = 90 only y - z can be recovered, so (90, 30, 10) reads as (90, 20, 0); at x = -90 it
    // is y + z.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("child index {} out of range on {} ({} children)", index, name(), childCount());
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// A parentless transform is numbered among its scene's roots; without a scene the answer is 0.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  Scene* scene = gameObject().scene();
  if (!scene) return 0;
  auto& roots = scene->roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

// The index counts places after the item has been taken out: in A, B, C, moving A to 1 gives B, A,
// C. Only the order changes, so poses and versions stay as they are.
void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& v, auto* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // Clamped against the shortened list, so negative values mean first and large ones last.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(v.size())));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* scene = gameObject().scene()) {
    move(scene->mutableRoots(), &gameObject());
  }
}

// The full count is one more than the last place once this item is removed; SetSiblingIndex clamps
// it to the end.
void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_
                      ? static_cast<int>(parent_->children_.size())
                      : static_cast<int>(gameObject().scene() ? gameObject().scene()->roots().size() : 0));
}

// Each part is matched against direct children only, and the first match is final: a later sibling
// of the same name is not tried if the rest of the path fails. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here. SetParent relies on that to refuse parenting to
// itself, and SetLocalPose to accept this transform among its parts. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// SetParent erases each child from children_, so the loop ends by emptying the list and holds no
// iterator across the call.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Relinks both sides, moves the subtree to the new parent's scene, and then restores the world
// pose if asked. With a null parent the object joins the roots of the scene it is already in.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("cannot parent {} under its own descendant {}", name(), newParent->name());
    return;
  }
  GameObject& go = gameObject();
  // Read before relinking: activity and world pose depend on the parent chain, which is about to
  // change.
  const bool wasActive = go.activeInHierarchy();
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  // The old owner's list is cleaned while parent_ and the scene still name that owner.
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  } else if (Scene* scene = go.scene()) {
    auto& roots = scene->mutableRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    // A child lives in its parent's scene.
    Scene* target = parent_->gameObject().scene();
    // Each object stores its own scene pointer, so the whole subtree is visited, not just this
    // object.
    if (target != go.scene()) {
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = target;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else if (Scene* scene = go.scene()) {
    scene->mutableRoots().push_back(&go);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the new parent's scale per axis: world 2 under a parent of 4 becomes local 0.5.
    // An axis where the parent's scale is zero gets 0 instead of a division by zero.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  // Needed even when the local pose is kept, since the new parent changes the world matrix; it
  // also covers the direct write to localScale_.
  MarkDirty();
  // Runs only if the move flipped the effective active state, for instance by going under an
  // inactive parent.
  if (go.activeInHierarchy() != wasActive && Engine::Current()) Engine::Current()->ApplyActivation(go);
}

void Transform::MarkDirty() {
  // Always walks the subtree: readers compare versions, so every descendant's must move.
  ++version_;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

// Scale acts first, then rotation, then translation. A clean flag can be trusted because MarkDirty
// reaches all descendants: a change in an ancestor has already marked this cache stale.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// The w of 1 makes the parent's translation count when the point is taken into its space.
void Transform::SetPosition(const glm::vec3& p) {
  if (parent_) {
    localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f));
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

// Composed from quaternions instead of being read from the matrix, so scale never mixes into the
// result.
glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// World rotation is parent * local, so local is inverse(parent) * world.
void Transform::SetRotation(const glm::quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  MarkDirty();
}

// One walk of the subtree for both: a dressed person or a car is dozens of parts.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  if (parent_) {
    localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  MarkDirty();
}

// Pairs are taken up to the shorter of the two spans, and null parts are skipped along with their
// rotation.
void Transform::SetLocalPose(const glm::vec3& localPosition, std::span<Transform* const> parts,
                             std::span<const glm::quat> localRotations) {
  localPosition_ = localPosition;
  for (size_t i = 0; i < parts.size() && i < localRotations.size(); ++i) {
    Transform* t = parts[i];
    if (!t) continue;
    if (t->IsChildOf(this)) {
      // Written directly, without marking: the MarkDirty at the end reaches this part.
      t->localRotation_ = glm::normalize(localRotations[i]);
    } else {
      // Outside the subtree, so that final walk would miss it and it needs its own.
      t->SetLocalRotation(localRotations[i]);
    }
  }
  MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// A per-axis product that ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about Y still reports (2, 1, 1), though the matrix stretches its local Z.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// With w = 0 translation drops out but scale stays, unlike TransformDirection, which only rotates.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

// In Self space the delta is turned but not scaled, so its length is in world units.
void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space space) {
  // A zero axis has no direction, and normalizing it would put NaN into the rotation.
  if (glm::length(axis) == 0) return;
  const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

// Swings the position about the point and turns the object by the same amount: 90 degrees about +Y
// at the origin takes (1, 0, 0) to (0, 0, -1).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
  if (glm::length(axis) == 0) return;
  const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target at the transform's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // With up nearly parallel to the view, the cross product below shrinks towards zero. For the
  // default +Y up, +Z is a perpendicular replacement.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Columns of the rotation are the right, up and forward axes of a left-handed frame.
  const glm::vec3 right = glm::normalize(glm::cross(up, dir));
  const glm::vec3 realUp = glm::cross(dir, right);
  SetRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

}  // namespace engine
