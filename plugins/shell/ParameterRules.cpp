// The parameter rules that recur from cut to cut (total height, second diameter, crown
// angle with the crown height kept, a height set by rescaling) and the names of the height
// rows. Most rules ignore values below the threshold and still succeed; a rule that would
// divide by zero, or that its checks refuse, changes nothing. What a rule stores without a
// check is judged by the write commit (Shell.h).
#include <cmath>

#include "Shell.h"

namespace {

// Scales girdle, pavilion and crown so that the total height becomes target.
int ScaleTotalTo(const HeightRules& h, double target)
{
    if (!Usable(h.total)) return 0;
    const double f = target / h.total;
    if (!Usable(f)) return 0;
    *h.girdle = *h.girdle * f;
    h.ScalePavilion(h.data, f);
    h.ScaleCrown(h.data, f);
    return 1;
}

}  // namespace

bool NameHeightRow(ParameterInfo* info)
{
    switch (info->parameter) {
    case BX_TotalHeight:
        info->name = RowTotalHeightPercent;
        info->format = QV_FormatCode(PFPercent);
        return true;
    case IdTotalHeightMm: info->name = RowTotalHeightMm; return true;
    case IdTotalHeightFixPercent: info->name = RowTotalHeightFixPercent; return true;
    case IdTotalHeightFixMm: info->name = RowTotalHeightFixMm; return true;
    case IdSecondDiameter: info->name = RowSecondDiameter; return true;
    default: return false;
    }
}

int SetTotalHeight(const HeightRules& h, double v)
{
    if (v < WriteThreshold) return 1;
    return ScaleTotalTo(h, v);
}

int SetTotalHeightMm(const HeightRules& h, double v)
{
    if (v < WriteThreshold) return 1;
    if (!Usable(*h.diameter)) return 0;
    return ScaleTotalTo(h, v / *h.diameter);
}

int SetTotalHeightFixMm(const HeightRules& h, double v, FixMmRule rule)
{
    if (v < WriteThreshold) return 1;
    const double b = h.total / v;
    if (rule == FixMmRule::GirdleTimesInverseByZero ? (b == 0.0) : (!Usable(b) || !Usable(1.0 / b))) return 0;
    const double shrink = 1.0 / b;
    *h.diameter = *h.diameter * b;
    h.ScaleCrown(h.data, shrink);
    h.ScalePavilion(h.data, shrink);
    *h.girdle = rule == FixMmRule::GirdleOverFactor ? *h.girdle / b : *h.girdle * shrink;
    return 1;
}

int SetTotalHeightFixPercent(const HeightRules& h, double v, FixPercentRule rule)
{
    const double D = *h.diameter;
    const double T = h.total;
    if (rule == FixPercentRule::OverTotal) {
        const double d = v / T;
        if (!std::isfinite(d) || !(d > 0.0)) return 0;
        *h.diameter = d;
        return 1;
    }
    if (v < WriteThreshold) return 1;
    if (D == 0.0 || T == 0.0) return 0;
    if (rule == FixPercentRule::FractionTimesDFiniteInputs && (!std::isfinite(D) || !std::isfinite(T))) return 0;
    const double d = ((v / D) / T) * D;
    if (rule == FixPercentRule::FractionTimesDFinite && !std::isfinite(d)) return 0;
    *h.diameter = d;
    return 1;
}

int SetSecondDiameter(double v, double diameter, double* ratio)
{
    if (!Usable(diameter)) return 0;
    const double r = v / diameter;
    if (!std::isfinite(r)) return 0;
    *ratio = r;
    return 1;
}

int SetCrownAngleKeepHeight(double v, double* crownAngle, double* table)
{
    if (!(v > WriteThreshold)) return std::isnan(v) ? 0 : 1;
    const double t = std::tan(v);
    if (!Usable(t)) return 0;
    const double newTable = 1.0 - (std::tan(*crownAngle) / t) * (1.0 - *table);
    if (!std::isfinite(newTable)) return 0;
    *table = newTable;
    *crownAngle = v;
    return 1;
}

int SetHeightByScale(double v, double height, void* data, void (*Scale)(void*, double))
{
    if (v < WriteThreshold) return 1;
    if (!Usable(height)) return 0;
    const double f = v / height;
    if (!Usable(f)) return 0;
    Scale(data, f);
    return 1;
}
