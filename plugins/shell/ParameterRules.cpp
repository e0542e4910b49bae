// The parameter rules that recur from cut to cut (total height, second diameter, crown
// angle with the crown height kept, pavilion depth). Values below the threshold are
// ignored and still succeed; a rule that would divide by zero or store a value that is
// not finite refuses before it changes anything.
#include <cmath>

#include "Shell.h"

namespace {

// One threshold for every height rule.
constexpr double MinValue = 1e-6;

// A usable scale factor or divisor: finite and not zero.
bool Usable(double x)
{
    return std::isfinite(x) && x != 0.0;
}

// Scales girdle, pavilion and crown so that the total height becomes target.
int ScaleTotalTo(const HeightRules& h, double target)
{
    if (!Usable(h.total))
        return 0;
    const double f = target / h.total;
    if (!Usable(f))
        return 0;
    *h.girdle = *h.girdle * f;
    h.ScalePavilion(h.data, f);
    h.ScaleCrown(h.data, f);
    return 1;
}

}  // namespace

int SetTotalHeight(const HeightRules& h, double v)
{
    if (v < MinValue)
        return 1;
    return ScaleTotalTo(h, v);
}

int SetTotalHeightMm(const HeightRules& h, double v)
{
    if (v < MinValue)
        return 1;
    if (!Usable(*h.diameter))
        return 0;
    return ScaleTotalTo(h, v / *h.diameter);
}

int SetTotalHeightFix(const HeightRules& h, double v)
{
    if (v < MinValue)
        return 1;
    const double b = h.total / v;
    if (!Usable(b) || !Usable(1.0 / b))
        return 0;
    *h.diameter = *h.diameter * b;
    h.ScaleCrown(h.data, 1.0 / b);
    h.ScalePavilion(h.data, 1.0 / b);
    *h.girdle = *h.girdle / b;
    return 1;
}

int SetTotalHeightFixMm(const HeightRules& h, double v)
{
    if (v < MinValue)
        return 1;
    if (!Usable(h.total))
        return 0;
    const double d = v / h.total;
    if (!std::isfinite(d))
        return 0;
    *h.diameter = d;
    return 1;
}

int SetSecondDiameter(double v, double diameter, double* ratio)
{
    if (!Usable(diameter))
        return 0;
    const double r = v / diameter;
    if (!std::isfinite(r))
        return 0;
    *ratio = r;
    return 1;
}

int SetCrownAngleKeepHeight(double v, double* crownAngle, double* table)
{
    if (!(v > MinValue))
        return std::isnan(v) ? 0 : 1;
    const double t = std::tan(v);
    if (!Usable(t))
        return 0;
    const double newTable = 1.0 - (std::tan(*crownAngle) / t) * (1.0 - *table);
    if (!std::isfinite(newTable))
        return 0;
    *table = newTable;
    *crownAngle = v;
    return 1;
}

int SetPavilionDepth(double v, double depth, void* data, void (*ScalePavilion)(void*, double))
{
    if (v < MinValue)
        return 1;
    if (!Usable(depth))
        return 0;
    const double f = v / depth;
    if (!Usable(f))
        return 0;
    ScalePavilion(data, f);
    return 1;
}
