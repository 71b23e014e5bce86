#pragma once
// How a navigation mesh is voxelised and cut into tiles. One mesh serves every agent, so the agent
// figures here are those of the typical pedestrian; bigger agents keep their own radius in the crowd.

namespace engine {

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   // highest step walked up, metres
  float agentMaxSlope = 45.0f;  // degrees

  // Voxel size. Finer cells follow walls more closely and cost time with the square of the change:
  // 0.3 m keeps a 400 m city within a few hundred milliseconds on two cores.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  // Tile side in cells (29 m here). Tiles build in parallel and can be rebuilt one by one.
  int tileSize = 96;

  float edgeMaxLength = 12.0f;        // metres
  float edgeMaxError = 1.3f;          // cells
  float regionMinSize = 8.0f;         // cells along a side; smaller islands are dropped
  float regionMergeSize = 20.0f;      // cells along a side
  float detailSampleDistance = 6.0f;  // in cells; at least 1 (Recast 1.5 fails without samples)
  float detailSampleMaxError = 1.0f;  // in cell heights
  int maxVertsPerPoly = 6;

  // 0: one per hardware thread (at most 8). The build joins its workers before returning.
  int workerThreads = 0;
};

}  // namespace engine
