#pragma once
// The looks of the same city: summer by day, the snow of the second environment, and summer by
// night (moonlight, lit lamps and windows).

namespace content::city {

enum class CityStyle { Normal, Snow, Night };

}  // namespace content::city
