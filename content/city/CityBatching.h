#pragma once
// What the city does to draw cheaply: small props fade out with distance, and the scenery that never
// moves is merged once the city is built.

namespace engine {
class GameObject;
}

namespace content::city {

struct CityShapes;

// Cull distances by part: grass, bench legs and shop shelves vanish first, trees and lamp poles
// much later; buildings, roads and lamp heads (which glow at night) never. BuildCity calls it.
void SetCullDistances(engine::GameObject* city);

// Trees, poles and tanks (the city's round shapes) switch to their fewer-sided versions from
// kFarDetailMetres on; merged batches keep that per patch. BuildCity calls it.
void SetFarShapes(engine::GameObject* city, const CityShapes& shapes);

// Merges the built city's scenery per patch and material (engine::CombineStatic): patches of
// 96 m draw a street's view in about 400 calls instead of 560 at 64 m for as many triangles, and
// each call costs a software driver more than the vertices it saves by culling finer;
// every object and collider stays, and signal lamps stay apart, free to change. A scene calls it
// once after building the city, before the first frame. Returns how many batches it made.
int BatchCityScenery(engine::GameObject* city, float chunkSize = 96.0f);

}  // namespace content::city
