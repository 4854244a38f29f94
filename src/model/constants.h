#pragma once

#include "filetypes.h"

// Constants shared by the whole program. Colours are 0xAARRGGBB values so that
// the model stays free of the GUI libraries; the display turns them into QColor.

inline constexpr char VERSION_STRING[] = "1.3.1";
// Accepted base letters: nucleotides, IUPAC ambiguity codes, N and X.
inline constexpr char VALID_BASES[] = "ACGTURYMKSWBDHVNX";

// Markers in the base string: a deleted base keeps its entry in every
// per-base array; as replacement values the case markers mean "make upper case"
// and "make lower case".
inline constexpr char DELETED_BASE = '_';
inline constexpr char MAKE_UPPER_CASE = '>';
inline constexpr char MAKE_LOWER_CASE = '<';

inline constexpr unsigned int LIGHT_BLUE_1 = 0xffe6f0ff; // (230,240,255)
inline constexpr unsigned int LIGHT_BLUE_2 = 0xffd7ebff; // (215,235,255)
inline constexpr unsigned int LIGHT_BLUE_3 = 0xffc3dcff; // (195,220,255)
inline constexpr unsigned int LIGHT_BLUE_4 = 0xffb4c8e6; // (180,200,230)
inline constexpr unsigned int EDIT_BOX_HIGHLIGHT = 0xffa6ccff; // (166,204,255)

inline constexpr unsigned int BASE_COLOR_A = 0xff008000; // dark green
inline constexpr unsigned int BASE_COLOR_C = 0xff0000ff; // blue
inline constexpr unsigned int BASE_COLOR_G = 0xff000000; // black
inline constexpr unsigned int BASE_COLOR_T = 0xffff0000; // red

// The maker's home page, and the program's help page on the maker's site.
inline constexpr char HOME_PAGE_URL[] = "https://www.dovrenta.example/";
inline constexpr char HELP_PAGE_URL[] = "https://www.dovrenta.example/morvane/help";

// The direction in which a document is shown: its bases as read, or their
// reverse complement. Selections, status texts, copying and searching follow
// the direction shown; stored edits always hold forward positions and letters.
enum Direction : int { FORWARD = 0, REVERSE_COMPLEMENT = 1 };

// The most bases a document may hold: positions and counts are signed 16-bit.
inline constexpr int MAX_BASES = 32767;
