#pragma once
// The city's shared shapes. Each is made once per build and used by every object of its kind, so
// the renderer draws them instanced. Texture coordinates are world metres over the tile size, so
// surfaces of any size tile alike.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content::city {

using MeshPtr = std::shared_ptr<engine::Mesh>;

// One storey of a building: four walls `size.x` by `size.y` around the origin, from y = 0 up to
// `height`; u counts metres along the wall over `bayTile`, v runs 0..1 up the storey.
MeshPtr StoreyMesh(glm::vec2 size, float height, float bayTile);
// A flat-topped slab from y = 0 to `height`: the top tiled by `tile`, the sides in `sideColour`.
MeshPtr SlabMesh(glm::vec2 size, float height, float tile, glm::vec4 sideColour);
// A flat rectangle facing up at y = 0, tiled by `tile`.
MeshPtr PlaneMesh(glm::vec2 size, float tile);
// The paint of one stretch of road along local X (`length` long, `width` wide): edge lines, dashed
// lane lines, a dashed centre line and a crossing with a stop line at each end.
MeshPtr RoadMarkingsMesh(float length, float width, int lanesPerDirection, float laneWidth);
// The lines of one parking bay, `width` across and `depth` along local Z, open towards +Z.
MeshPtr BayMarkingsMesh(float width, float depth);
// A ring with an H in it, for the helicopter pad.
MeshPtr HelipadMarkingsMesh(float radius);
// A cone standing on y = 0, 1 tall and 1 across, few sides for the low-poly look.
MeshPtr ConeMesh(int segments);

}  // namespace content::city
