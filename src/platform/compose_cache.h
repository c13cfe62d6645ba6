#pragma once

// The library's keyboard opens the X input method, and in a UTF-8 locale libX11 then parses
// the locale's compose table, thousands of lines and about a third of a start. libX11 can
// keep its parsed copy in a folder named by XCOMPOSECACHE (it does so for users other than
// root); this names "compose" in the game's cache folder, made for the user alone, unless
// the user named one. Nothing else changes: the table and so the keys are the same. To be
// called before the keyboard is installed.
void keepComposeCache();
