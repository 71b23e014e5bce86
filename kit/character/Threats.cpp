/*
 * Keeps the one threat signal in a function-local static, built on first use.
 */
#include "kit/character/Threats.h"

namespace kit {

engine::Signal<const Threat&>& Threats() {
  static engine::Signal<const Threat&> channel{"threats"};
  return channel;
}

void RaiseThreat(const Threat& threat) { Threats().Invoke(threat); }

}  // namespace kit
