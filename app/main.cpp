/*
 * Runs the app with the parsed options; any code from parsing, even 0, exits first.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;
  return app::Run(options);
}
