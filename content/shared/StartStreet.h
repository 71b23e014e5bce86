#pragma once
// Dresses the street where free play starts: vehicles at the kerb, the helicopter on its pad and
// people on the sidewalks, so the first thing a player sees is a lived-in city block.

namespace content {
namespace city {
struct CityLayout;
}

void DressStartStreet(const city::CityLayout& layout);

}  // namespace content
