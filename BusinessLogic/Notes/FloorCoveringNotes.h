#pragma once
// The designer's words for a circuit's floor covering that the engine
// changed on its own: a list sent back from the floor-covering dialog left
// the circuit's material out, made it inactive, renamed it or gave it
// another R-value, or the project file named it with blanks only. Display
// texts of the text database, each with its English built in; a text's "%s"
// are filled in turn (FillText); an R-value is printed by the converter.
#include "ObjectModel/FloorCoveringMaterial.h"

#include <string>
#include <utility>
#include <vector>

class BL_Converter;

namespace floor_covering_text {
// Ids of the text database's texts (data/Tarvex_Text.tsv), without a gap.
enum Id {
    LEFT_OUT = 10270,
    INACTIVE = 10271,
    RENAMED = 10272,
    OTHER_R_VALUE = 10273,
    BLANK_NAME = 10274,
    WITH_R_VALUE = 10275,
};
// Every id above with its built-in text, in id order.
const std::vector<std::pair<int, const char*>>& BuiltInTexts();
} // namespace floor_covering_text

// What a list sent back did to the material a circuit had (now: the
// material it became, NULL when the list left it out): "floor covering
// 'Laminate' is no longer offered". Empty when nothing changed that the
// circuit calculates with, or when it had an inactive material, which it
// did not calculate with.
[[nodiscard]] std::string FloorCoveringSentBackCause(int hTextDb, const BL_Converter& converter,
                                                     const FloorCoveringMaterial& had,
                                                     const FloorCoveringMaterial* now);
// The cause for a project file's name of blanks only, quoted as the file gave it.
[[nodiscard]] std::string BlankFloorCoveringCause(int hTextDb, const std::string& name);
// What the circuit takes: "the circuit takes 'Tiles' (R 0.020)", without the
// R-value when the material gives none.
[[nodiscard]] std::string FloorCoveringTakenText(int hTextDb, const BL_Converter& converter,
                                                 const FloorCoveringMaterial& material);
