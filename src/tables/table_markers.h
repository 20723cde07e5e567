#pragma once
// The two print-range markers of a table and the printing of the marked rows.

namespace wexa {

// P while browsing: markers on screen rows 11 and 20, the high one selected.
void StartMarking();
// Row 1 and the key-help line of marking mode.
void ShowMarkingPrompt();

// An extended key's move of the markers (scan code), with the window
// following the selected marker.
void MoveMarkers(int code);
// Tab: the other marker is selected and brought into view.
void SwitchMarker();

// The marker branch of TableKeys: the markers shown, one key handled.
void MarkerKeys();
// The print branch of TableKeys: announce the range, open the printer, print.
void PrintMarkedRange();

// Printed pages for a range of rows, 48 rows to a page.
int PageCount(int high, int low);

}  // namespace wexa
