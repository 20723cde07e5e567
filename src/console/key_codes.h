#pragma once
// The scan codes of the extended keys: what GetKey returns as the code of a
// kind 2 key, and what the key decoder turns terminal sequences into; and the
// codes of the ordinary keys the screens answer by name.

namespace wexa {

inline constexpr int kCodeBackspace = 8;
inline constexpr int kCodeTab = 9;
inline constexpr int kCodeEnter = 13;
inline constexpr int kCodeEsc = 27;
inline constexpr int kCodeCtrlBackspace = 127;

inline constexpr int kScanCtrl2 = 3;
inline constexpr int kScanShiftTab = 15;
inline constexpr int kScanAltD = 32;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
inline constexpr int kScanCtrlLeft = 115;
inline constexpr int kScanCtrlRight = 116;
inline constexpr int kScanCtrlEnd = 117;
inline constexpr int kScanCtrlPgDn = 118;
inline constexpr int kScanCtrlHome = 119;
inline constexpr int kScanCtrlPgUp = 132;
inline constexpr int kScanCtrlUp = 141;
inline constexpr int kScanCtrlDown = 145;

}  // namespace wexa
