// XMP (Motorola and Arris set-top boxes) and Velodyne: nibbles sent as one 210 µs mark and a
// space of 760 + 136 n µs, with nibble checksums. An XMP frame is two halves of eight nibbles,
// 13.8 ms apart; its T nibble is 0 in the first frame and 8 in repeats. XMP-1 and XMP-2 are
// XMP with an 8-bit F in the high or the low byte, and hide it where F fits. The ff forms add an
// end frame with T = 9, which alone tells them: a press caught without it is the plain form's. Code
// values: an 8-bit F as sent; the 16-bit F of XMP and XMPff has none.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Every row's general settings and bitspec, as the catalogue writes them.
#define XMP_SYMBOLS                                                                      \
  "{38k,136,msb}<210u,-760u|210u,-896u|210u,-1032u|210u,-1168u|210u,-1304u|210u,-1449u|" \
  "210u,-1576u|210u,-1712u|210u,-1848u|210u,-1984u|210u,-2120u|210u,-2256u|210u,-2392u|" \
  "210u,-2528u|210u,-2664u|210u,-2800u>"

constexpr Tolerance kXmpTolerance{.absoluteUs = 100, .relative = 0.04f};

constexpr Prefer kXmp1Prefers[] = {{"XMP"}};
constexpr Prefer kXmp2Prefers[] = {{"XMP"}};
constexpr Prefer kXmpffPrefers[] = {{"XMP"}};
constexpr Prefer kXmpff1Prefers[] = {{"XMPff"}, {"XMP-1"}};
constexpr Prefer kXmpff2Prefers[] = {{"XMPff"}, {"XMP-2"}};

constexpr RowText kXmpff1Text{
    .name = "XMPff-1",
    .irp = XMP_SYMBOLS
    "([T=0][T=8][T=9],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,(F*256):16,"
    "210u,[-80.4m][-80.4m][-13.8m])+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4),"
    "C2=-(S + S::4 + T + 256*F + 16*F + F + F::4) }[D:0..255, S:0..255, F:0..255, OEM:0..255=68]",
    .hex = HexMsb,
    .tolerance = kXmpTolerance,
    .needsEnding = true,
    .prefers = kXmpff1Prefers};
constexpr RowText kXmpff2Text{
    .name = "XMPff-2",
    .irp = XMP_SYMBOLS
    "([T=0][T=8][T=9],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,F:16,210u,"
    "[-80.4m][-80.4m][-13.8m])+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4),"
    "C2=-(S+S::4+T+F+F::4+F::8+F::12) }[D:0..255, S:0..255, F:0..255, OEM:0..255=68]",
    .hex = HexMsb,
    .tolerance = kXmpTolerance,
    .needsEnding = true,
    .prefers = kXmpff2Prefers};
constexpr RowText kXmpffText{
    .name = "XMPff",
    .irp = XMP_SYMBOLS
    "([T=0][T=8][T=9],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,F:16,210u,"
    "[-80.4m][-80.4m][-13.8m])+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4),"
    "C2=-(S+S::4+T+F+F::4+F::8+F::12) }[F:0..65535,D:0..255,S:0..255,OEM:0..255=68]",
    .tolerance = kXmpTolerance,
    .needsEnding = true,
    .prefers = kXmpffPrefers};
constexpr RowText kXmp1Text{
    .name = "XMP-1",
    .irp = XMP_SYMBOLS
    "([T=0][T=8],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,(F*256):16,210u,"
    "-80.4m)+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4),C2=-(S + S::4 + T + 256*F + 16*F + F + F::4) }"
    "[D:0..255, S:0..255, F:0..255, OEM:0..255=68]",
    .hex = HexMsb,
    .tolerance = kXmpTolerance,
    .prefers = kXmp1Prefers};
constexpr RowText kXmp2Text{
    .name = "XMP-2",
    .irp = XMP_SYMBOLS
    "([T=0][T=8],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,F:16,210u,"
    "-80.4m)+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4),C2=-(S+S::4+T+F+F::4+F::8+F::12) }"
    "[D:0..255, S:0..255, F:0..255, OEM:0..255=68]",
    .hex = HexMsb,
    .tolerance = kXmpTolerance,
    .prefers = kXmp2Prefers};
constexpr RowText kXmpText{
    .name = "XMP",
    .irp = XMP_SYMBOLS
    "([T=0][T=8],S:4:4,C1:4,S:4,15:4,OEM:8,D:8,210u,-13.8m,S:4:4,C2:4,T:4,S:4,F:16,210u,"
    "-80.4m)+{ C1=-(S+S::4+15+OEM+OEM::4+D+D::4), C2=-(S+S::4+T+F+F::4+F::8+F::12) }"
    "[F:0..65535,D:0..255,S:0..255,OEM:0..255=68]",
    .tolerance = kXmpTolerance};
// One half-frame of XMP's nibbles.
constexpr RowText kVelodyneText{.name = "Velodyne",
                                .irp = XMP_SYMBOLS
                                "([T=0][T=8],S:4:4,~C:4,S:4,15:4,D:4,T:4,F:8,210u,-79m)+"
                                "{C=(8+S:4+S:4:4+15+D+T+F:4+F:4:4)&15}[D:0..15,S:0..255,F:0..255]",
                                .tolerance = kXmpTolerance};

#undef XMP_SYMBOLS

constexpr Protocol kXmpff1 = Row<kXmpff1Text>();
constexpr Protocol kXmpff2 = Row<kXmpff2Text>();
constexpr Protocol kXmpff = Row<kXmpffText>();
constexpr Protocol kXmp1 = Row<kXmp1Text>();
constexpr Protocol kXmp2 = Row<kXmp2Text>();
constexpr Protocol kXmp = Row<kXmpText>();
constexpr Protocol kVelodyne = Row<kVelodyneText>();

constexpr const Protocol* kRows[] = {&kXmpff1, &kXmpff2, &kXmpff,   &kXmp1,
                                     &kXmp2,   &kXmp,    &kVelodyne};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kXmpFamily{kRows, kShapes};

}  // namespace irproto
