#pragma once
// The two looks of the same city: summer, and the snow of the second environment.

namespace content::city {

enum class CityStyle { Normal, Snow };

}  // namespace content::city
