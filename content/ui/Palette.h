#pragma once
// The menus' colours: a deep night-blue city backdrop, warm amber for the main action, teal for
// secondary actions, and the wallet's own gold and green. Every panel takes its colours from here
// so a new panel sits beside the others without a second look.

#include <glm/glm.hpp>

namespace content::ui::palette {

// Backdrop gradient, top to bottom, and the shade laid under overlays.
inline constexpr glm::vec4 kSkyTop{0.10f, 0.13f, 0.27f, 1.0f};
inline constexpr glm::vec4 kSkyBottom{0.03f, 0.04f, 0.10f, 1.0f};
inline constexpr glm::vec4 kShade{0.01f, 0.02f, 0.06f, 0.78f};

// Cards and their raised parts.
inline constexpr glm::vec4 kCard{0.13f, 0.16f, 0.30f, 0.96f};
inline constexpr glm::vec4 kCardRaised{0.19f, 0.23f, 0.41f, 1.0f};
inline constexpr glm::vec4 kCardEdge{0.36f, 0.44f, 0.78f, 1.0f};
inline constexpr glm::vec4 kTrack{0.06f, 0.08f, 0.16f, 1.0f};

// Actions: primary (play, claim, confirm), secondary (open, browse), danger (quit), neutral (back).
inline constexpr glm::vec4 kPrimary{1.00f, 0.62f, 0.10f, 1.0f};
inline constexpr glm::vec4 kSecondary{0.13f, 0.72f, 0.78f, 1.0f};
inline constexpr glm::vec4 kDanger{0.90f, 0.26f, 0.30f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.30f, 0.35f, 0.55f, 1.0f};
inline constexpr glm::vec4 kSuccess{0.30f, 0.80f, 0.38f, 1.0f};
inline constexpr glm::vec4 kVideo{0.62f, 0.36f, 0.95f, 1.0f};

// The wallet.
inline constexpr glm::vec4 kGold{1.00f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kCash{0.36f, 0.86f, 0.45f, 1.0f};

// Type.
inline constexpr glm::vec4 kText{0.97f, 0.97f, 1.00f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.66f, 0.71f, 0.86f, 1.0f};
inline constexpr glm::vec4 kTextDark{0.10f, 0.08f, 0.05f, 1.0f};
inline constexpr glm::vec4 kAccentText{1.00f, 0.80f, 0.30f, 1.0f};

}  // namespace content::ui::palette
