#pragma once
// Stacking bands of the screen, lowest first. A canvas's sortingOrder picks its band; canvases of
// the same order stack in creation order. The gaps leave room for a canvas that must sit just
// above its own band (an open choice list sits one above the canvas it belongs to).

namespace engine::CanvasOrder {

inline constexpr int Hud = 0;
inline constexpr int Panels = 100;
inline constexpr int Overlays = 200;
inline constexpr int CurrencyBar = 300;
inline constexpr int LoadingOverlay = 400;
inline constexpr int InHouseAds = 500;
inline constexpr int NetworkAds = 600;

}  // namespace engine::CanvasOrder
