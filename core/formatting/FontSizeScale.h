#pragma once
// The size box of the font tool bar lists pixel sizes; the design view's font size command takes
// the seven sizes of the font element. An entry of the list always gives the same of the seven.
namespace tessaro {

// The size box's entries "8", "9", "10", "11", "12", "14", "16", "18", "20", "24" (indexes 0-9) go
// to the font-element size whose shown pixel size is nearest (1 = 10px, 2 = 13px, 3 = 16px,
// 4 = 18px, 5 = 24px; on a tie the smaller): 8-11 give 1, 12 and 14 give 2, 16 gives 3, 18 and 20
// give 4, 24 gives 5. Any other index (no entry chosen, the empty last entry) gives 0: no size.
int EngineFontSizeForListIndex(int index);

} // namespace tessaro
