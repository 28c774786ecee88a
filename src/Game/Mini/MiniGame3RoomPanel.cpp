/*
 * Passes a room tap to OnClickEvent, or ignores it while unset.
 */
#include "Game/Mini/MiniGame3RoomPanel.h"

void MiniGame3RoomPanel::OnClick() {
  if (OnClickEvent) OnClickEvent();
}
