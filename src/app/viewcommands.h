#pragma once

// What the view commands of the main window decide on their own.
namespace ViewCommands {

// The sample (forward numbering) a view scrolls to when it is shown in place
// of the other one: with nothing selected (selectionLeft -1) the hidden
// view's first visible sample; else 100 samples before the selection's left
// bound, not before the first sample, or in the reverse complement 100
// samples after it, not after the last one.
int sampleAfterViewSwitch(int selectionLeft, int direction, int analyzedLength,
                          int hiddenViewFirstSample);

} // namespace ViewCommands
