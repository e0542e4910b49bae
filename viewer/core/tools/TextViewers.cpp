// Keyword lists and the table of the text viewers.
#include "TextViewers.h"

#include <array>
#include <initializer_list>

#include "InterfaceTables.h"
#include "ToolTemplates.h"

namespace {

// " w1 w2 ... wn ".
std::string List(std::initializer_list<const char*> words)
{
    // For example, {"X", "Y"} gives " X Y ", and an empty list gives " ".
    std::string list = " ";
    for (const char* w : words) {
        list += w;
        list += ' ';
    }
    return list;
}

// " p<first> ... p<last> " for a prefix and a range of numbers.
std::string Numbered(const char* prefix, int first, int last, const char* suffix = "")
{
    // The result has no leading blank: Numbered("M", 0, 2) gives "M0 M1 M2 ", so it must follow
    // text that ends in a blank. A first above last gives an empty text.
    std::string list;
    for (int i = first; i <= last; ++i)
        list += std::string(prefix) + std::to_string(i) + suffix + ' ';
    return list;
}

// CommonBx starts and ends with a blank, while SpecialParameters and ColorAndTexts only end with
// one. They can therefore follow it, or each other, and keep single blanks.
const std::string CommonBx = " BX_ClassDiamondCutting BX_CutVertex BX_Text BX_Code BX_FacetText BX_ParameterList "
                             "BX_ParameterInfo BX_MaterialDescription BX_CheckConvex BX_OptimizationInfo1 "
                             "BX_OptimizationInfo GetCuttingList GetCuttingInfo InitDiamond InitVertex IsCorrect "
                             "GetParameter SetParameter BX_UserParameterPercent BX_UserParameterAngle "
                             "BX_UserParameterNumber BX_UserParameterMetric BX_UserParameterOther ";
const std::string SpecialParameters = "BX_Diameter BX_AlternateDiameter BX_GirdleRatio BX_GirdleThickness "
                                      "BX_CrownAngle BX_CrownAngle_Table BX_CrownHeight BX_TableDiameter "
                                      "BX_PavilionAngle BX_PavilionDepth BX_LowerFacets BX_TotalHeight BX_Culet "
                                      "BX_CuletX BX_CuletY BX_SpreadAGS ";
const std::string ColorAndTexts = "BX_FacetColor BX_FacetColor1 BX_FacetColor2 BX_CodeText BX_HelpCutText BX_VertexNumber ";

std::string MakeDe()
{
    // The leading blank is added here because Numbered gives none. Every later piece ends with a
    // blank, which keeps the padded form FindKeyword relies on.
    std::string de = " " + Numbered("M", 0, 8) + "X Y Z OXZ OYZ OXY x y z Z0 X0 ";
    de += "A B C D E F G H J I K L M N O P Q R S T U W a b c d e f g h j i k l m n o p q r s t u w ";
    for (const char* p : {"A", "B", "C"})
        de += Numbered(p, 0, 8);
    de += Numbered("D", 0, 7);
    for (const char* p : {"E", "F", "G", "H", "J"})
        de += Numbered(p, 0, 8);
    de += "I1 I2 L1 L2 M1 M2 N1 N2 O1 O2 ";
    de += Numbered("P", 0, 8) + Numbered("Q", 0, 8) + Numbered("R", 0, 7);
    de += "Ap Bp Cp Dp Ep Fp Gp Hp ";
    for (const char* p : {"a", "b", "c", "d", "e", "f"})
        de += Numbered(p, 0, 8);
    for (const char* p : {"d1_", "d2_", "e1_", "e2_", "f1_", "f2_"})
        de += Numbered(p, 1, 4);
    de += "pav " + Numbered("pav", 0, 4) + "seg " + Numbered("seg", 0, 6);
    de += Numbered("M", 9, 12) + Numbered("m", 0, 11);
    return de;
}

std::string MakeHd()
{
    std::string hd = " ";
    // Each internal name gets a trailing blank, and SpecialParameters, which also ends in one,
    // closes the list.
    for (const char* name : ParameterInternalNames)
        hd += std::string(name) + ' ';
    return hd + SpecialParameters;
}

}  // namespace

namespace KeywordLists {
const std::string& CA()
{
    // Each list is built on the first call only, and later calls return the same string. C++ makes
    // that first initialisation of a function-local static thread-safe.
    static const std::string s = List({"X", "Y", "Z", "p0", "p1", "p2", "p3", "p4", "p8", "p13"});
    return s;
}
const std::string& CB()
{
    static const std::string s =
        List({"struct", "void", "case", "if", "for", "return", "int", "double", "define", "include", "GUID",
              "static", "const", "switch", "default", "break", "tan", "sin", "cos", "atan", "asin", "acos",
              "atan2", "else", "ifdef", "endif", "new", "delete", "enum", "protected", "virtual", "ifndef",
              "public", "class", "CString", "bool"});
    return s;
}
const std::string& HB()
{
    static const std::string s =
        CB() + List({"prgma", "pack", "typedef", "unsigned", "short", "pop", "CLSID", "defined", "pragma"}).substr(1);
    return s;
}
const std::string& CC()
{
    static const std::string s = List(
        {"CreatePlane_3Points", "Vector_Cross_TwoPlanes", "CreateLine_Vector_Point", "Cross_LineCircle",
         "Cross_Line_Plane", "distance", "Cross_TwoLines", "Cross_TwoCircles", "CreateLine_TwoPoints", "Point2D",
         "Point3D", "Vector2D", "Vector3D", "Plane2D", "Plane3D", "Cross_3_Planes", "normer",
         "CreatePlane_Vector_2Points", "CreatePlane_NormalVector_Point", "Circle2D", "Line2D", "Line3D",
         "UnitVector2D", "UnitVector3D", "normal"});
    return s;
}
const std::string& CD()
{
    static const std::string s = List({"girdle", "crown", "pavil", "pVertex"});
    return s;
}
const std::string& CE()
{
    // CommonBx supplies the leading blank and every part ends in one, so plain concatenation keeps
    // the list format.
    static const std::string s = CommonBx + SpecialParameters + ColorAndTexts;
    return s;
}
const std::string& HA()
{
    static const std::string s =
        List({"PFDefault", "PFPercent", "PFAngle", "PFMetric", "PFNumber", "PFAngleS", "PFPercentSym", "PFPercent0"});
    return s;
}
const std::string& HD()
{
    static const std::string s = MakeHd();
    return s;
}
const std::string& HE()
{
    // HE shares CommonBx and ColorAndTexts with CE but leaves out SpecialParameters, which HD
    // carries instead.
    static const std::string s =
        CommonBx + ColorAndTexts +
        "ClassDiamondCutting ParameterFormat BX_StandardParameterList BX_FullParameterList BX_ReportParameterList "
        "BX_StructuredParameterList OptimizationInfo OptimizationInfo1 BX_DataVersion BX_OptimizationModelInfo "
        "BX_OptimizationModelData BX_OriginalClassId BX_OutputStringInterface CutVertex CutConexityInfo "
        "BX_UserParameter BX_EndOfUserParameter BX_QualityDefault BX_QualityLast ColorList ";
    return s;
}
const std::string& DA()
{
    // The literal starts and ends with a blank, so p0 to p72 and then g0 to g276 join without
    // doubled blanks.
    static const std::string s = " Gemora DLL Get Set Vemar " + Numbered("p", 0, 72) + Numbered("g", 0, 276);
    return s;
}
const std::string& DB()
{
    static const std::string s = List({"Crown", "Table", "Pavilion", "Culet"});
    return s;
}
const std::string& DE()
{
    static const std::string s = MakeDe();
    return s;
}
const std::string& PB()
{
    static const std::string s = List({"Gemora", "DLL", "Get", "Set", "Vemar", "pars", "txt", "Notepad", "X", "Y",
                                       "Z", "p0", "p1", "p2", "p3", "p4", "p8", "p13"});
    return s;
}
const std::string& PC()
{
    static const std::string s = List({"F1", "F2", "F3", "F4"});
    return s;
}
const std::string& PD()
{
    static const std::string s = List({"index_color"});
    return s;
}
}  // namespace KeywordLists

namespace {

using namespace KeywordLists;

constexpr TextStyle GreenComment = {0x006400, false};
constexpr TextStyle RedBoldComment = {0x0000C8, true};  // (200, 0, 0)

TextSyntax Syntax(char c, TextStyle comment, std::array<std::string, KeywordGroups> keywords)
{
    TextSyntax s;
    // Both marker characters are the same, so '/' gives a "//" marker and '*' gives "**".
    // StringDelimiters keeps its default double quote in every viewer.
    s.CommentMarker[0] = c;
    s.CommentMarker[1] = c;
    s.CommentStyle = comment;
    s.Keywords = std::move(keywords);
    return s;
}

const std::array<TextViewerRow, 4>& Viewers()
{
    // An empty keyword list can never contain a blank-padded word, so that group colours nothing
    // in its viewer. The QuorvexText viewer reuses CC as its third group.
    static const std::array<TextViewerRow, 4> viewers = {{
        {TextViewerKind::CodeText, CodeTextDialogTemplate, "Code text  :  ", true, TextSource::PluginCode,
         Syntax('/', GreenComment, {CA(), CB(), CC(), CD(), CE()})},
        {TextViewerKind::CutHelp, CutHelpDialogTemplate, "Documentation  :  ", true, TextSource::PluginHelp,
         Syntax('*', RedBoldComment, {DA(), DB(), "", "", DE()})},
        {TextViewerKind::QuorvexText, QuorvexTextDialogTemplate, "Quorvex", false, TextSource::InterfaceHeader,
         Syntax('/', GreenComment, {HA(), HB(), CC(), HD(), HE()})},
        {TextViewerKind::Help, HelpDialogTemplate, "Help", false, TextSource::BuiltInHelp,
         Syntax('*', RedBoldComment, {"", PB(), PC(), PD(), ""})},
    }};
    return viewers;
}

}  // namespace

// The enum value is used directly as the index, so the rows above must stay in the order CodeText,
// CutHelp, QuorvexText, Help, and kind must be one of those four.
const TextViewerRow& TextViewer(TextViewerKind kind) { return Viewers()[size_t(kind)]; }
