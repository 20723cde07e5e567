#pragma once
// The code page 437 characters the screens draw with, named by what they
// show; a screen names the part one plays there (a frame's side, a leader).

namespace wexa {

// Pointers and arrows.
inline constexpr char kRightTriangle = char(16);  // ►
inline constexpr char kLeftTriangle = char(17);   // ◄
inline constexpr char kUpArrow = char(24);        // ↑
inline constexpr char kDownArrow = char(25);      // ↓
inline constexpr char kRightArrow = char(26);     // →
inline constexpr char kLeftArrow = char(27);      // ←

// Single lines.
inline constexpr char kBoxHorizontal = char(196);   // ─
inline constexpr char kBoxVertical = char(179);     // │
inline constexpr char kBoxTopLeft = char(218);      // ┌
inline constexpr char kBoxTopRight = char(191);     // ┐
inline constexpr char kBoxBottomLeft = char(192);   // └
inline constexpr char kBoxBottomRight = char(217);  // ┘
inline constexpr char kBoxLeftTee = char(195);      // ├
inline constexpr char kBoxRightTee = char(180);     // ┤
inline constexpr char kBoxBottomTee = char(193);    // ┴
inline constexpr char kBoxCross = char(197);        // ┼

// Double lines, and their joins with single ones.
inline constexpr char kDoubleHorizontal = char(205);     // ═
inline constexpr char kDoubleVertical = char(186);       // ║
inline constexpr char kDoubleTopLeft = char(201);        // ╔
inline constexpr char kDoubleTopRight = char(187);       // ╗
inline constexpr char kDoubleBottomLeft = char(200);     // ╚
inline constexpr char kDoubleBottomRight = char(188);    // ╝
inline constexpr char kDoubleTopTee = char(209);         // ╤
inline constexpr char kDoubleBottomTee = char(207);      // ╧
inline constexpr char kDoubleCross = char(216);          // ╪
inline constexpr char kDoubleVerticalCross = char(215);  // ╫

// Blocks.
inline constexpr char kFullBlock = char(219);       // █
inline constexpr char kLowerHalfBlock = char(220);  // ▄
inline constexpr char kLeftHalfBlock = char(221);   // ▌
inline constexpr char kRightHalfBlock = char(222);  // ▐
inline constexpr char kUpperHalfBlock = char(223);  // ▀

// Dots and signs.
inline constexpr char kBulletDot = char(249);   // ∙
inline constexpr char kMiddleDot = char(250);   // ·
inline constexpr char kSquareRoot = char(251);  // √
inline constexpr char kOmega = char(234);       // Ω
inline constexpr char kYenSign = char(157);     // ¥

}  // namespace wexa
