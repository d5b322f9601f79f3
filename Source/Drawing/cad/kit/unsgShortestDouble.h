#pragma once
// The shortest text that reads back as the same double, in the form std::to_chars(first, last,
// value) gives it (fixed or scientific, whichever is shorter, fixed on a tie), byte for byte:
// the writer formats every coordinate, and the general std::to_chars was its largest cost.

// Writes into ABuffer (at least 48 bytes) and answers the end of the text.
char* sgShortestDouble(char* ABuffer, double AValue);
