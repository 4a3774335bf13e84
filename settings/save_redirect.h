// Between the typed INI access and whole saves, inside this room: where the
// profile functions work while a save runs, and the error the player is told.
#pragma once
#include "settings/settings.h"
#include <string>
#include <vector>

// While copy is set, every read and write goes to it and each key written is
// added to written; nullptr for both points them back at the current file.
void RedirectToSaveCopy(const std::wstring* copy, std::vector<WrittenKey>* written);
void SetLastRefusalError(unsigned long error);
