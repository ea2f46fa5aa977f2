// BitmapFont: the glyph and unit-mark tables. Each glyph is written as rows of '#' (set) and '.'
// (clear), top row first, separated by '|', every row exactly as wide as the glyph's advance;
// the number of rows written is the glyph's rows value. The tables the drawing reads (metrics,
// and 40 pixels a glyph) are computed from this at compile time, and a malformed row stops the
// build.
//
// Layout of the 8 rows: capitals and digits stand on rows 0..6, small letters on rows 2..6 (the
// x-height), and row 7 holds the one row of descenders. Accented letters keep the five-row body
// of rows 2..6 and carry their mark on rows 0..1 (a diaeresis on row 0 alone), so capitals with
// an accent are as tall as capitals without; the capital O with a mark is one pixel wider than
// the small o so that the two stay apart.
#include "rendering/BitmapFont.h"

#include <array>
#include <string_view>

namespace {

struct GlyphArt {
    int32_t advance;
    std::string_view rows;
};

// Characters 32..255 in order.
constexpr GlyphArt kGlyphArt[BitmapFont::kGlyphCount] = {
    {3, ""},                                           // 32 space
    {1, "#|#|#|#|#|.|#"},                              // 33 !
    {3, "#.#|#.#"},                                    // 34 "
    {5, ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."},  // 35 #
    {5, "..#..|.####|#.#..|.###.|..#.#|####.|..#.."},  // 36 $
    {5, "##...|##..#|...#.|..#..|.#...|#..##|...##"},  // 37 %
    {5, ".#...|#.#..|#.#..|.#...|#.#.#|#..#.|.##.#"},  // 38 &
    {1, "#|#"},                                        // 39 '
    {2, ".#|#.|#.|#.|#.|#.|.#"},                       // 40 (
    {2, "#.|.#|.#|.#|.#|.#|#."},                       // 41 )
    {5, ".....|..#..|#.#.#|.###.|#.#.#|..#.."},        // 42 *
    {5, ".....|..#..|..#..|#####|..#..|..#.."},        // 43 +
    {2, "..|..|..|..|..|..|.#|#."},                    // 44 ,
    {3, "...|...|...|###"},                            // 45 -
    {1, ".|.|.|.|.|.|#"},                              // 46 .
    {4, "...#|...#|..#.|..#.|.#..|#...|#..."},         // 47 /
    {4, ".##.|#..#|#..#|#..#|#..#|#..#|.##."},         // 48 0
    {3, ".#.|##.|.#.|.#.|.#.|.#.|###"},                // 49 1
    {4, ".##.|#..#|...#|..#.|.#..|#...|####"},         // 50 2
    {4, ".##.|#..#|...#|.##.|...#|#..#|.##."},         // 51 3
    {4, "..#.|.##.|#.#.|#.#.|####|..#.|..#."},         // 52 4
    {4, "####|#...|###.|...#|...#|#..#|.##."},         // 53 5
    {4, ".##.|#...|#...|###.|#..#|#..#|.##."},         // 54 6
    {4, "####|...#|..#.|..#.|.#..|.#..|.#.."},         // 55 7
    {4, ".##.|#..#|#..#|.##.|#..#|#..#|.##."},         // 56 8
    {4, ".##.|#..#|#..#|.###|...#|...#|.##."},         // 57 9
    {1, ".|.|#|.|.|#"},                                // 58 :
    {2, "..|..|.#|..|..|.#|.#|#."},                    // 59 ;
    {4, "...#|..#.|.#..|#...|.#..|..#.|...#"},         // 60 <
    {4, "....|....|####|....|####"},                   // 61 =
    {4, "#...|.#..|..#.|...#|..#.|.#..|#..."},         // 62 >
    {4, ".##.|#..#|...#|..#.|.#..|....|.#.."},         // 63 ?
    {5, ".###.|#...#|#.###|#.#.#|#.##.|#....|.###."},  // 64 @
    {4, ".##.|#..#|#..#|####|#..#|#..#|#..#"},         // 65 A
    {4, "###.|#..#|#..#|###.|#..#|#..#|###."},         // 66 B
    {4, ".##.|#..#|#...|#...|#...|#..#|.##."},         // 67 C
    {4, "###.|#..#|#..#|#..#|#..#|#..#|###."},         // 68 D
    {4, "####|#...|#...|###.|#...|#...|####"},         // 69 E
    {4, "####|#...|#...|###.|#...|#...|#..."},         // 70 F
    {4, ".##.|#..#|#...|#.##|#..#|#..#|.###"},         // 71 G
    {4, "#..#|#..#|#..#|####|#..#|#..#|#..#"},         // 72 H
    {3, "###|.#.|.#.|.#.|.#.|.#.|###"},                // 73 I
    {4, "...#|...#|...#|...#|#..#|#..#|.##."},         // 74 J
    {4, "#..#|#..#|#.#.|##..|#.#.|#..#|#..#"},         // 75 K
    {4, "#...|#...|#...|#...|#...|#...|####"},         // 76 L
    {5, "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},  // 77 M
    {4, "#..#|##.#|##.#|#.##|#.##|#..#|#..#"},         // 78 N
    {4, ".##.|#..#|#..#|#..#|#..#|#..#|.##."},         // 79 O
    {4, "###.|#..#|#..#|###.|#...|#...|#..."},         // 80 P
    {4, ".##.|#..#|#..#|#..#|#..#|#.#.|.#.#"},         // 81 Q
    {4, "###.|#..#|#..#|###.|#.#.|#..#|#..#"},         // 82 R
    {4, ".##.|#..#|#...|.##.|...#|#..#|.##."},         // 83 S
    {5, "#####|..#..|..#..|..#..|..#..|..#..|..#.."},  // 84 T
    {4, "#..#|#..#|#..#|#..#|#..#|#..#|.##."},         // 85 U
    {5, "#...#|#...#|#...#|#...#|.#.#.|.#.#.|..#.."},  // 86 V
    {5, "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#."},  // 87 W
    {5, "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},  // 88 X
    {5, "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},  // 89 Y
    {4, "####|...#|..#.|..#.|.#..|#...|####"},         // 90 Z
    {2, "##|#.|#.|#.|#.|#.|##"},                       // 91 [
    {4, "#...|#...|.#..|.#..|..#.|...#|...#"},         // 92 backslash
    {2, "##|.#|.#|.#|.#|.#|##"},                       // 93 ]
    {3, ".#.|#.#"},                                    // 94 ^
    {4, "....|....|....|....|....|....|####"},         // 95 _
    {2, "#.|.#"},                                      // 96 `
    {4, "....|....|.##.|...#|.###|#..#|.###"},         // 97 a
    {4, "#...|#...|###.|#..#|#..#|#..#|###."},         // 98 b
    {4, "....|....|.###|#...|#...|#...|.###"},         // 99 c
    {4, "...#|...#|.###|#..#|#..#|#..#|.###"},         // 100 d
    {4, "....|....|.##.|#..#|####|#...|.###"},         // 101 e
    {3, ".##|#..|###|#..|#..|#..|#.."},                // 102 f
    {4, "....|....|.###|#..#|#..#|.###|...#|.##."},    // 103 g
    {4, "#...|#...|###.|#..#|#..#|#..#|#..#"},         // 104 h
    {1, "#|.|#|#|#|#|#"},                              // 105 i
    {3, "..#|...|..#|..#|..#|..#|..#|##."},            // 106 j
    {4, "#...|#...|#..#|#.#.|##..|#.#.|#..#"},         // 107 k
    {2, "#.|#.|#.|#.|#.|#.|.#"},                       // 108 l
    {5, ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#.#.#"},  // 109 m
    {4, "....|....|###.|#..#|#..#|#..#|#..#"},         // 110 n
    {4, "....|....|.##.|#..#|#..#|#..#|.##."},         // 111 o
    {4, "....|....|###.|#..#|#..#|###.|#...|#..."},    // 112 p
    {4, "....|....|.###|#..#|#..#|.###|...#|...#"},    // 113 q
    {3, "...|...|#.#|##.|#..|#..|#.."},                // 114 r
    {4, "....|....|.###|#...|.##.|...#|###."},         // 115 s
    {3, ".#.|.#.|###|.#.|.#.|.#.|..#"},                // 116 t
    {4, "....|....|#..#|#..#|#..#|#..#|.###"},         // 117 u
    {5, ".....|.....|#...#|#...#|.#.#.|.#.#.|..#.."},  // 118 v
    {5, ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},  // 119 w
    {4, "....|....|#..#|#..#|.##.|#..#|#..#"},         // 120 x
    {4, "....|....|#..#|#..#|#..#|.###|...#|.##."},    // 121 y
    {4, "....|....|####|...#|.##.|#...|####"},         // 122 z
    {3, "..#|.#.|.#.|#..|.#.|.#.|..#"},                // 123 {
    {1, "#|#|#|#|#|#|#|#"},                            // 124 |
    {3, "#..|.#.|.#.|..#|.#.|.#.|#.."},                // 125 }
    {4, "....|....|.#.#|#.#."},                        // 126 ~
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 127 the empty box
    {5, "..##.|.#..#|####.|.#...|####.|.#..#|..##."},  // 128 euro
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 129 unassigned: the box
    {2, "..|..|..|..|..|..|.#|#."},                    // 130 low single quote
    {4, "..##|.#..|.#..|###.|.#..|.#..|.#..|#..."},    // 131 florin
    {3, "...|...|...|...|...|...|#.#|#.#"},            // 132 low double quote
    {5, ".....|.....|.....|.....|.....|.....|#.#.#"},  // 133 ellipsis
    {3, ".#.|###|.#.|.#.|.#.|.#.|.#."},                // 134 dagger
    {3, ".#.|###|.#.|.#.|.#.|###|.#."},                // 135 double dagger
    {3, ".#.|#.#"},                                    // 136 circumflex accent
    {5, "##..#|##.#.|..#..|.#...|#.#.#|..#.#"},        // 137 per mille
    {4, "#..#|.##.|.##.|#...|.##.|...#|.##."},         // 138 S caron
    {2, "..|..|.#|#.|.#"},                             // 139 single left angle quote
    {5, ".####|#.#..|#.#..|#.###|#.#..|#.#..|.####"},  // 140 OE
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 141 unassigned: the box
    {4, "#..#|.##.|####|..#.|.#..|#...|####"},         // 142 Z caron
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 143 unassigned: the box
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 144 unassigned: the box
    {1, "#|#"},                                        // 145 left single quote
    {1, "#|#"},                                        // 146 right single quote
    {3, "#.#|#.#"},                                    // 147 left double quote
    {3, "#.#|#.#"},                                    // 148 right double quote
    {3, "...|...|.#.|###|.#."},                        // 149 bullet
    {4, "....|....|....|####"},                        // 150 en dash
    {5, ".....|.....|.....|#####"},                    // 151 em dash
    {4, ".#.#|#.#."},                                  // 152 small tilde
    {5, "#####|.#.##|.#.#.|.#...|.#..."},              // 153 trade mark
    {4, "#..#|.##.|.###|#...|.##.|...#|###."},         // 154 s caron
    {2, "..|..|#.|.#|#."},                             // 155 single right angle quote
    {5, ".....|.....|.#.#.|#.#.#|#.###|#.#..|.#.##"},  // 156 oe
    {4, "####|#..#|#..#|#..#|#..#|#..#|####"},         // 157 unassigned: the box
    {4, "#..#|.##.|####|...#|.##.|#...|####"},         // 158 z caron
    {5, ".#.#.|.....|#...#|.#.#.|..#..|..#..|..#.."},  // 159 Y diaeresis
    {3, ""},                                           // 160 no-break space
    {1, ".|.|#|.|#|#|#|#"},                            // 161 inverted !
    {4, "..#.|.###|#.#.|#.#.|#.#.|.###|..#."},         // 162 cent
    {4, "..##|.#..|.#..|###.|.#..|.#..|####"},         // 163 pound
    {5, ".....|#...#|.###.|.#.#.|.###.|#...#"},        // 164 currency
    {5, "#...#|.#.#.|..#..|.###.|..#..|.###.|..#.."},  // 165 yen
    {1, "#|#|#|.|.|#|#|#"},                            // 166 broken bar
    {4, ".###|#...|.##.|#..#|.##.|...#|###."},         // 167 section
    {3, "#.#"},                                        // 168 diaeresis
    {5, ".###.|#...#|#.##.|#.#..|#.##.|#...#|.###."},  // 169 copyright
    {3, "##.|..#|###|#.#|###|...|###"},                // 170 feminine ordinal
    {4, "....|....|.#.#|#.#.|.#.#"},                   // 171 left angle quotes
    {4, "....|....|....|####|...#"},                   // 172 not
    {3, "...|...|...|###"},                            // 173 soft hyphen
    {5, ".###.|#...#|###.#|#.#.#|#..##|#...#|.###."},  // 174 registered
    {4, "####"},                                       // 175 macron
    {3, ".#.|#.#|.#."},                                // 176 degree
    {5, ".....|..#..|#####|..#..|.....|#####"},        // 177 plus-minus
    {3, "##.|..#|.#.|#..|###"},                        // 178 superscript 2
    {3, "###|..#|.##|..#|###"},                        // 179 superscript 3
    {2, ".#|#."},                                      // 180 acute accent
    {4, "....|....|#..#|#..#|#..#|#.##|###.|#..."},    // 181 micro
    {4, ".###|##.#|##.#|.#.#|.#.#|.#.#|.#.#"},         // 182 pilcrow
    {1, ".|.|.|#"},                                    // 183 middle dot
    {2, "..|..|..|..|..|..|.#|##"},                    // 184 cedilla
    {2, ".#|##|.#|.#|.#"},                             // 185 superscript 1
    {3, ".#.|#.#|.#.|...|###"},                        // 186 masculine ordinal
    {4, "....|....|#.#.|.#.#|#.#."},                   // 187 right angle quotes
    {5, "#...#|#..#.|#.#..|.#.#.|#.##.|..###|...#."},  // 188 one quarter
    {5, "#...#|#..#.|#.#..|.#.##|#...#|...#.|...##"},  // 189 one half
    {5, "##..#|.##.#|##.#.|..#..|.#.#.|#.###|...#."},  // 190 three quarters
    {4, "..#.|....|..#.|.#..|#...|#..#|.##."},         // 191 inverted ?
    {4, ".#..|..#.|.##.|#..#|####|#..#|#..#"},         // 192 A grave
    {4, "..#.|.#..|.##.|#..#|####|#..#|#..#"},         // 193 A acute
    {4, ".##.|#..#|.##.|#..#|####|#..#|#..#"},         // 194 A circumflex
    {4, ".#.#|#.#.|.##.|#..#|####|#..#|#..#"},         // 195 A tilde
    {4, "#..#|....|.##.|#..#|####|#..#|#..#"},         // 196 A diaeresis
    {4, ".##.|.##.|.##.|#..#|####|#..#|#..#"},         // 197 A ring
    {5, ".####|#.#..|#.#..|#####|#.#..|#.#..|#.###"},  // 198 AE
    {4, ".##.|#..#|#...|#...|#...|#..#|.##.|.#.."},    // 199 C cedilla
    {4, ".#..|..#.|####|#...|###.|#...|####"},         // 200 E grave
    {4, "..#.|.#..|####|#...|###.|#...|####"},         // 201 E acute
    {4, ".##.|#..#|####|#...|###.|#...|####"},         // 202 E circumflex
    {4, "#..#|....|####|#...|###.|#...|####"},         // 203 E diaeresis
    {3, "#..|.#.|###|.#.|.#.|.#.|###"},                // 204 I grave
    {3, "..#|.#.|###|.#.|.#.|.#.|###"},                // 205 I acute
    {3, ".#.|#.#|###|.#.|.#.|.#.|###"},                // 206 I circumflex
    {3, "#.#|...|###|.#.|.#.|.#.|###"},                // 207 I diaeresis
    {5, ".###.|.#..#|.#..#|###.#|.#..#|.#..#|.###."},  // 208 Eth
    {4, ".#.#|#.#.|#..#|##.#|#.##|#..#|#..#"},         // 209 N tilde
    {5, ".#...|..#..|.###.|#...#|#...#|#...#|.###."},  // 210 O grave
    {5, "...#.|..#..|.###.|#...#|#...#|#...#|.###."},  // 211 O acute
    {5, "..#..|.#.#.|.###.|#...#|#...#|#...#|.###."},  // 212 O circumflex
    {5, ".##.#|#.##.|.###.|#...#|#...#|#...#|.###."},  // 213 O tilde
    {5, ".#.#.|.....|.###.|#...#|#...#|#...#|.###."},  // 214 O diaeresis
    {5, ".....|#...#|.#.#.|..#..|.#.#.|#...#"},        // 215 multiplication
    {5, ".###.|#..##|#.#.#|#.#.#|#.#.#|##..#|.###."},  // 216 O stroke
    {4, ".#..|..#.|#..#|#..#|#..#|#..#|.##."},         // 217 U grave
    {4, "..#.|.#..|#..#|#..#|#..#|#..#|.##."},         // 218 U acute
    {4, ".##.|....|#..#|#..#|#..#|#..#|.##."},         // 219 U circumflex
    {4, "#..#|....|#..#|#..#|#..#|#..#|.##."},         // 220 U diaeresis
    {5, "...#.|..#..|#...#|.#.#.|..#..|..#..|..#.."},  // 221 Y acute
    {4, "#...|###.|#..#|#..#|###.|#...|#..."},         // 222 Thorn
    {4, ".##.|#..#|#.#.|#..#|#..#|#..#|#.#."},         // 223 sharp s
    {4, ".#..|..#.|.##.|...#|.###|#..#|.###"},         // 224 a grave
    {4, "..#.|.#..|.##.|...#|.###|#..#|.###"},         // 225 a acute
    {4, ".##.|#..#|.##.|...#|.###|#..#|.###"},         // 226 a circumflex
    {4, ".#.#|#.#.|.##.|...#|.###|#..#|.###"},         // 227 a tilde
    {4, "#..#|....|.##.|...#|.###|#..#|.###"},         // 228 a diaeresis
    {4, ".##.|.##.|.##.|...#|.###|#..#|.###"},         // 229 a ring
    {5, ".....|.....|##.#.|..#.#|.####|#.#..|.#.##"},  // 230 ae
    {4, "....|....|.###|#...|#...|#...|.###|.#.."},    // 231 c cedilla
    {4, ".#..|..#.|.##.|#..#|####|#...|.###"},         // 232 e grave
    {4, "..#.|.#..|.##.|#..#|####|#...|.###"},         // 233 e acute
    {4, ".##.|#..#|.##.|#..#|####|#...|.###"},         // 234 e circumflex
    {4, "#..#|....|.##.|#..#|####|#...|.###"},         // 235 e diaeresis
    {3, "#..|.#.|.#.|.#.|.#.|.#.|.#."},                // 236 i grave
    {3, "..#|.#.|.#.|.#.|.#.|.#.|.#."},                // 237 i acute
    {3, ".#.|#.#|.#.|.#.|.#.|.#.|.#."},                // 238 i circumflex
    {3, "#.#|...|.#.|.#.|.#.|.#.|.#."},                // 239 i diaeresis
    {4, "#.#.|.#..|#.#.|...#|.###|#..#|.##."},         // 240 eth
    {4, ".#.#|#.#.|###.|#..#|#..#|#..#|#..#"},         // 241 n tilde
    {4, ".#..|..#.|.##.|#..#|#..#|#..#|.##."},         // 242 o grave
    {4, "..#.|.#..|.##.|#..#|#..#|#..#|.##."},         // 243 o acute
    {4, ".##.|#..#|.##.|#..#|#..#|#..#|.##."},         // 244 o circumflex
    {4, ".#.#|#.#.|.##.|#..#|#..#|#..#|.##."},         // 245 o tilde
    {4, "#..#|....|.##.|#..#|#..#|#..#|.##."},         // 246 o diaeresis
    {5, ".....|..#..|.....|#####|.....|..#.."},        // 247 division
    {4, "....|....|.###|#.##|##.#|#..#|.##."},         // 248 o stroke
    {4, ".#..|..#.|#..#|#..#|#..#|#..#|.###"},         // 249 u grave
    {4, "..#.|.#..|#..#|#..#|#..#|#..#|.###"},         // 250 u acute
    {4, ".##.|....|#..#|#..#|#..#|#..#|.###"},         // 251 u circumflex
    {4, "#..#|....|#..#|#..#|#..#|#..#|.###"},         // 252 u diaeresis
    {4, "..#.|.#..|#..#|#..#|#..#|.###|...#|.##."},    // 253 y acute
    {4, "#...|#...|###.|#..#|#..#|#..#|###.|#..."},    // 254 thorn
    {4, "#..#|....|#..#|#..#|#..#|.###|...#|.##."},    // 255 y diaeresis
};

struct UnitMarkArt {
    int32_t width;
    std::string_view rows;
};
constexpr UnitMarkArt kSecondsArt = {
    14, ".###..##...###|#....#..#.#...|.##..####.#...|...#.#....#...|###...###..###"};
constexpr UnitMarkArt kMinutesArt = {14,
                                     ".......#......|..............|##.#..##..###.|"
                                     "#.#.#..#..#..#|#.#.#..#..#..#|#.#.#..#..#..#|"
                                     "#.#.#.###.#..#"};

constexpr uint32_t kSet = 0xFFFFFFFFu;

// The number of rows of an art text whose rows are all width wide; -1 when one is not, or a
// character is neither '#' nor '.'.
constexpr int32_t RowCount(std::string_view rows, int32_t width) {
    if (rows.empty()) return 0;
    int32_t count = 1;
    int32_t column = 0;
    for (const char c : rows) {
        if (c == '|') {
            if (column != width) return -1;
            ++count;
            column = 0;
        } else if (c == '#' || c == '.') {
            ++column;
        } else {
            return -1;
        }
    }
    return column == width ? count : -1;
}

constexpr bool GlyphArtIsWellFormed() {
    for (const GlyphArt& art : kGlyphArt) {
        if (art.advance < 1 || art.advance > BitmapFont::kGlyphWidth) return false;
        const int32_t rows = RowCount(art.rows, art.advance);
        if (rows < 0 || rows > BitmapFont::kGlyphHeight) return false;
    }
    return true;
}
static_assert(GlyphArtIsWellFormed(), "every glyph row must be as wide as its advance");
static_assert(RowCount(kSecondsArt.rows, kSecondsArt.width) == 5);
static_assert(RowCount(kMinutesArt.rows, kMinutesArt.width) == 7);

// Writes the set pixels of an art text into rows of stride pixels.
constexpr void PaintArt(std::string_view rows, int32_t stride, uint32_t* pixels) {
    int32_t row = 0;
    int32_t column = 0;
    for (const char c : rows) {
        if (c == '|') {
            ++row;
            column = 0;
            continue;
        }
        if (c == '#') pixels[row * stride + column] = kSet;
        ++column;
    }
}

using GlyphBitmaps = std::array<uint32_t, BitmapFont::kGlyphCount * BitmapFont::kGlyphPixels>;
using GlyphMetricsTable = std::array<GlyphMetrics, BitmapFont::kGlyphCount>;

constexpr GlyphBitmaps MakeGlyphBitmaps() {
    GlyphBitmaps bitmaps{};
    for (int32_t g = 0; g < BitmapFont::kGlyphCount; ++g) {
        PaintArt(kGlyphArt[g].rows, BitmapFont::kGlyphWidth,
                 bitmaps.data() + g * BitmapFont::kGlyphPixels);
    }
    return bitmaps;
}

constexpr GlyphMetricsTable MakeGlyphMetrics() {
    GlyphMetricsTable metrics{};
    for (int32_t g = 0; g < BitmapFont::kGlyphCount; ++g) {
        metrics[g] = {RowCount(kGlyphArt[g].rows, kGlyphArt[g].advance), kGlyphArt[g].advance, 0};
    }
    return metrics;
}

template <int32_t Width, int32_t Height>
constexpr std::array<uint32_t, Width * Height> MakeUnitMark(const UnitMarkArt& art) {
    std::array<uint32_t, Width * Height> pixels{};
    PaintArt(art.rows, Width, pixels.data());
    return pixels;
}

constexpr GlyphBitmaps kGlyphBitmaps = MakeGlyphBitmaps();
constexpr GlyphMetricsTable kGlyphMetrics = MakeGlyphMetrics();
constexpr auto kSecondsLabelPixels = MakeUnitMark<14, 5>(kSecondsArt);
constexpr auto kMinutesLabelPixels = MakeUnitMark<14, 7>(kMinutesArt);

// The blits take their source as a Pixmap, whose pixels are not const; they only read them.
Pixmap ConstantView(const uint32_t* pixels, int32_t width, int32_t height) {
    return Pixmap{width, height, const_cast<uint32_t*>(pixels), width};
}

}  // namespace

int32_t BitmapFont::glyphCharacter(int32_t ch) {
    return ch < kFirstCharacter || ch > kLastCharacter ? kDefaultGlyph : ch;
}

const GlyphMetrics& BitmapFont::metrics(int32_t ch) {
    return kGlyphMetrics[static_cast<size_t>(glyphCharacter(ch) - kFirstCharacter)];
}

Pixmap BitmapFont::glyph(int32_t ch) {
    const int32_t index = glyphCharacter(ch) - kFirstCharacter;
    const int32_t rows = kGlyphMetrics[static_cast<size_t>(index)].rows;
    // A glyph of no rows (the spaces) is an empty pixmap, which no blit draws.
    if (rows == 0) return Pixmap{};
    return ConstantView(kGlyphBitmaps.data() + index * kGlyphPixels, kGlyphWidth, rows);
}

std::span<const GlyphMetrics, BitmapFont::kGlyphCount> BitmapFont::metricsTable() {
    return kGlyphMetrics;
}

std::span<const uint32_t, BitmapFont::kGlyphCount * BitmapFont::kGlyphPixels>
BitmapFont::bitmapTable() {
    return kGlyphBitmaps;
}

Pixmap BitmapFont::secondsLabelImage() {
    return ConstantView(kSecondsLabelPixels.data(), 14, 5);
}

Pixmap BitmapFont::minutesLabelImage() {
    return ConstantView(kMinutesLabelPixels.data(), 14, 7);
}
