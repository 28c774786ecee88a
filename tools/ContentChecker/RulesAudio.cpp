/*
 * Walks the audio handler's clip names and adds one error for each that the sounds manifest lacks,
 * without opening any sound file.
 */
#include "RulesAudio.h"

#include "Main/AudioHandler.h"

void CheckGameSoundsInManifest(const ContentSet& content, Report& report) {
  for (const auto& name : AudioHandler::ClipNames()) {
    if (!content.InManifest("sounds", name)) {
      report.Error("sounds", "the game loads sound '" + name + "', which is not in the sounds manifest");
    }
  }
}

CHECK_RULE(GameSoundsInManifest) { CheckGameSoundsInManifest(content, report); }
