#pragma once
// The geometry records of the technical database (class "clA", one record
// of each kind per product key) that give the sizes the host draws, in mm.
// Texts are blank-padded 99-byte fields; a full one has no terminating zero.
#include <cstddef>

#pragma pack(push, 1)
// The manifold bars: where the lower one stands and how outlets sit on them.
struct GMANIFOLD {
    static constexpr int ATTRIBUTE = 1617;
    static constexpr const char* NAME = "GMANIFOLD";

    float UpperHeight;   // upper bar above the cabinet bottom
    float LowerOffset;   // lower bar across (y) from the upper one
    float LowerDrop;     // lower bar below the upper one
    float ManifoldDepth; // second number of the shape
    float EndLength;     // added at each end of a bar
    float OutletSpacing; // between neighbouring outlets
};

// The main pipes and their valves: the supply fields serve the supply side
// of a floor-heating manifold and every tap-water side.
struct GMAINVALVE {
    static constexpr int ATTRIBUTE = 1618;
    static constexpr const char* NAME = "GMAINVALVE";

    char SupplyValveClass[99];
    char SupplyValveFamilyKey[99];
    char SupplyValveKey[99];
    char ReturnValveClass[99];
    char ReturnValveFamilyKey[99];
    char ReturnValveKey[99];
    char MainValveUserCode[99];
    float SupplyValveDistStr;
    float ReturnValveDistStr;
    float SupplyPipeLengthStr;
    float ReturnPipeLengthStr;
    float SupplyValveDistAng;
    float ReturnValveDistAng;
    float SupplyPipeLengthAng;
    float ReturnPipeLengthAng;
};

// The valve and pipe of one outlet.
struct GMINORVALVE {
    static constexpr int ATTRIBUTE = 1619;
    static constexpr const char* NAME = "GMINORVALVE";

    char CircuitValveClass[99];
    char CircuitValveFamilyKey[99];
    char CircuitValveKey[99]; // a valve is drawn only for two characters or more
    char CircuitValveUserCode[99];
    float CircuitValveDistStr;
    float Unused;
    float OutletPipeLengthStr1; // floor-heating supply; tap-water outlet down
    float OutletPipeLengthStr2; // floor-heating return; tap-water outlet up
};

struct GCABINET {
    static constexpr int ATTRIBUTE = 1620;
    static constexpr const char* NAME = "GCABINET";

    char CabinetText[99];
    float CabinetWidth;  // x
    float CabinetDepth;  // y
    float CabinetHeight; // z
    float ManifoldInset; // from the cabinet's side to a tap-water manifold
};
#pragma pack(pop)

static_assert(sizeof(GMANIFOLD) == 24, "GMANIFOLD layout");
static_assert(offsetof(GMANIFOLD, LowerOffset) == 4, "GMANIFOLD layout");
static_assert(offsetof(GMANIFOLD, LowerDrop) == 8, "GMANIFOLD layout");
static_assert(offsetof(GMANIFOLD, ManifoldDepth) == 12, "GMANIFOLD layout");
static_assert(offsetof(GMANIFOLD, EndLength) == 16, "GMANIFOLD layout");
static_assert(offsetof(GMANIFOLD, OutletSpacing) == 20, "GMANIFOLD layout");

static_assert(sizeof(GMAINVALVE) == 725, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyValveFamilyKey) == 99, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyValveKey) == 198, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnValveClass) == 297, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnValveFamilyKey) == 396, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnValveKey) == 495, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, MainValveUserCode) == 594, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyValveDistStr) == 693, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnValveDistStr) == 697, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyPipeLengthStr) == 701, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnPipeLengthStr) == 705, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyValveDistAng) == 709, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnValveDistAng) == 713, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, SupplyPipeLengthAng) == 717, "GMAINVALVE layout");
static_assert(offsetof(GMAINVALVE, ReturnPipeLengthAng) == 721, "GMAINVALVE layout");

static_assert(sizeof(GMINORVALVE) == 412, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, CircuitValveFamilyKey) == 99, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, CircuitValveKey) == 198, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, CircuitValveUserCode) == 297, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, CircuitValveDistStr) == 396, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, Unused) == 400, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, OutletPipeLengthStr1) == 404, "GMINORVALVE layout");
static_assert(offsetof(GMINORVALVE, OutletPipeLengthStr2) == 408, "GMINORVALVE layout");

static_assert(sizeof(GCABINET) == 115, "GCABINET layout");
static_assert(offsetof(GCABINET, CabinetWidth) == 99, "GCABINET layout");
static_assert(offsetof(GCABINET, CabinetDepth) == 103, "GCABINET layout");
static_assert(offsetof(GCABINET, CabinetHeight) == 107, "GCABINET layout");
static_assert(offsetof(GCABINET, ManifoldInset) == 111, "GCABINET layout");
