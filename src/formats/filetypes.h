#pragma once

// Names of the chromatogram file types: the type of a Chromat and the format
// argument of saving.
inline constexpr char FILE_TYPE_ABIF[] = "ABIF";
inline constexpr char FILE_TYPE_SCF[] = "SCF";
inline constexpr char FILE_TYPE_ESD[] = "ESD";
inline constexpr char FILE_TYPE_UNKNOWN[] = "Unknown";
