#pragma once

namespace app {

/// Whether the user wants the text's spelling checked, kept between runs; on when never chosen.
bool storedSpellChecking();

/// Remembers the choice for the next run.
void storeSpellChecking(bool on);

}  // namespace app
