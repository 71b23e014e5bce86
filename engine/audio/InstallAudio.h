#pragma once
// Puts a mixer into an engine at start-up, before anything plays (a source that plays on an
// engine without one gets the null mixer).

namespace engine {

class AudioMixer;
class Engine;

enum class AudioOutput {
  Device,  // the sound card; falls back to Silent (logged) when no device opens
  Silent,  // the null mixer: headless runs and tests
};

// Replaces nothing: an engine that already has a mixer keeps it and gets it back.
AudioMixer& InstallAudio(Engine& engine, AudioOutput output);

}  // namespace engine
