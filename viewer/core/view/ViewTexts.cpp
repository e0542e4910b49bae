// Texts about the picked facet.
#include "ViewTexts.h"

#include <charconv>

#include "DiamondDLL.h"
#include "FacetAngles.h"

namespace {

constexpr const char* DegreeSign = "\xB0";

// printf's "%<width>.<decimals>f" in the C locale whatever the process's locale.
std::string Fixed(double value, int decimals, int width = 0)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A failed conversion gives an empty text rather than the buffer's contents.
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // Left padding with blanks to width, as printf's width does: Fixed(-0.5, 5, 10) is two blanks
    // then "-0.50000".
    if (int(text.size()) < width) text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

}  // namespace

std::string PickedFacetText(double azimuth, double slope, int facet, bool windowed)
{
    std::string text;
    // Above 10000 catches UndefinedAzimuth (10001) and leaves azimuths in [0, 360) as numbers.
    if (azimuth > 10000.0)
        text = "Undefined Azimuth";
    else
        text = "Azimuth = " + Fixed(azimuth, 2) + (windowed ? DegreeSign : "");
    text += windowed ? "   Slope = " : "    Slope = ";
    text += Fixed(slope, 2);
    if (windowed) text += DegreeSign;
    return text + FacetNumberText(facet);
}

std::string FacetNumberText(int facet)
{
    return "   Facet = " + std::to_string(facet);
}

std::string VertexIndexText(const std::vector<int>& ring)
{
    std::string text = " Vertex index: ";
    for (int v : ring)
        text += "  " + std::to_string(v);
    return text;
}

std::string PlaneStatusText(const Point3D& p0, const Point3D& p1, const Point3D& p2,
                            double girdleDiameter)
{
    // Zero or the preset diameter gives no plane; otherwise the three points are divided by D
    // first, so n and d are in units of the girdle diameter.
    if (girdleDiameter == 0.0 || girdleDiameter == ParameterPreset) return "    Plane :  undefined";
    const double D = girdleDiameter;
    Plane3D P;
    P.CreatePlane_3Points(Point3D(p0.x / D, p0.y / D, p0.z / D), Point3D(p1.x / D, p1.y / D, p1.z / D),
                          Point3D(p2.x / D, p2.y / D, p2.z / D));
    const UnitVector3D n = P.normal();
    // Each of the four numbers is at least ten characters wide with five decimals.
    return "    Plane :  {  { " + Fixed(n.x, 5, 10) + " " + Fixed(n.y, 5, 10) + " " + Fixed(n.z, 5, 10) +
           "  } " + Fixed(P.d, 5, 10) + "  }";
}
