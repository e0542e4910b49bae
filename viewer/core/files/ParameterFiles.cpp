// The .pars and .txt parameter files: their formats, the save and the trial load.
#include "ParameterFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Cp1251.h"
#include "CutModel.h"
#include "DiamondDLL.h"
#include "GemoraApp.h"
#include "SafeFile.h"

namespace {

enum Align { Left, Right };

// printf's "%-Ns" and "%Ns" on an 8-bit text: the width is a minimum, a longer text stays whole.
std::string Pad(const std::string& text, size_t width, Align align)
{
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return align == Left ? text + blanks : blanks + text;
}

bool IsReadOnlyText(const std::string& text)
{
    static constexpr std::string_view ReadOnly = "read only";
    return text.size() == ReadOnly.size() && std::equal(text.begin(), text.end(), ReadOnly.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool Exists(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0;
}

// A write failure as the user sees it: what failed, the file with its folder, and why.
std::string WriteFailure(const char* what, const std::string& path, const FileResult& r)
{
    return std::string(what) + "\n" + PathInMessage(path) + "\n" + Utf8ToCp1251(r.Reason());
}

// The volume of the cut's facets over the trial's vertices.
double TrialVolume(const CDiamondDLL& trial)
{
    CutModel model;
    model.BuildModel(trial.Vertices(), trial.Sides());
    return model.ComputeVolume();
}

}  // namespace

std::string EncodeParsFile(std::span<const unsigned char> record)
{
    std::string bytes(ParsMagic, sizeof ParsMagic);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    return bytes;
}

ParsDecode DecodeParsFile(std::span<const unsigned char> bytes, size_t dataSize, std::vector<unsigned char>& record)
{
    if (bytes.size() < sizeof ParsMagic + dataSize) return ParsDecode::Short;
    if (std::memcmp(bytes.data(), ParsMagic, sizeof ParsMagic) != 0) return ParsDecode::BadMagic;
    record.assign(bytes.begin() + sizeof ParsMagic, bytes.begin() + std::ptrdiff_t(sizeof ParsMagic + dataSize));
    return ParsDecode::Ok;
}

std::string ParameterTextLine(const ParameterRowText& row)
{
    // Code page 1251 has one byte per character, so padding the 8-bit text counts characters.
    const std::string line = Pad(row.Name, 30, Left) + Pad(row.Internal, 35, Left) + Pad(row.Id, 8, Right) +
                             Pad(IsReadOnlyText(row.Access) ? "RO" : row.Access, 8, Right) + Pad(row.Unit, 8, Right) +
                             Pad(row.Value, 10, Right) + " \n";
    return Cp1251ToUtf8(line);
}

std::string ParameterText(std::span<const ParameterRowText> rows)
{
    std::string text;
    for (const ParameterRowText& row : rows) text += ParameterTextLine(row);
    return text;
}

std::string PathInMessage(const std::string& path)
{
    std::error_code ignored;
    return Utf8ToCp1251(std::filesystem::absolute(path, ignored).string());
}

std::string ParameterTextPath(const std::string& base) { return base + ".txt"; }

std::string ParameterRecordPath(const std::string& base) { return base + ".pars"; }

std::vector<std::string> ExistingParameterFiles(const std::string& base)
{
    std::vector<std::string> existing;
    for (const std::string& path : {ParameterTextPath(base), ParameterRecordPath(base)})
        if (Exists(path)) existing.push_back(path);
    return existing;
}

std::string SaveParameterFiles(const CDiamondDLL& plugin, std::span<const ParameterRowText> rows,
                               const std::string& base)
{
    const auto* data = static_cast<const unsigned char*>(plugin.Cut.data);
    const size_t size = data != nullptr && plugin.Cut.dataSize > 0 ? size_t(plugin.Cut.dataSize) : 0;
    const std::string text = ParameterText(rows);
    const std::string record = EncodeParsFile({data, size});
    // The table and the record are one pair: both are replaced, or neither.
    const std::vector<FileToWrite> pair = {{ParameterTextPath(base), text}, {ParameterRecordPath(base), record}};
    const FileSetResult r = WriteFilesSafely(pair);
    if (r.Ok()) return {};
    return WriteFailure(r.Failed == 0 ? ErrorWriteTxt : ErrorWritePars, pair[r.Failed].Path, r.Result);
}

RecordRefusal TryDataRecord(CGemoraApp& app, std::span<const unsigned char> record)
{
    if (!app.Plugin) return RecordRefusal::NoTrial;
    const CDiamondDLL& plugin = *app.Plugin;
    std::unique_ptr<CDiamondDLL> trial = plugin.MakeTrialCopy();
    if (!trial || trial->Cut.data == nullptr || record.size() != size_t(trial->Cut.dataSize))
        return RecordRefusal::NoTrial;
    std::memcpy(trial->Cut.data, record.data(), record.size());

    if (trial->UpdateVertices() != 1) return RecordRefusal::InitVertexFailed;
    const int n = std::clamp(trial->VertexCount, 0, QV_MaxVertices);
    for (int i = 0; i < n; ++i) {
        const Point3D& v = trial->Cut.vertex[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return RecordRefusal::VerticesNotFinite;
    }
    if (!CutModel::IsValidVolume(TrialVolume(*trial))) return RecordRefusal::VolumeNotSound;
    if (app.CheckCorrect && !trial->IsCutCorrect()) return RecordRefusal::NotCorrect;
    return RecordRefusal::None;
}

std::string LoadParameterFile(CGemoraApp& app, const std::string& path)
{
    if (!app.Plugin || app.Plugin->Cut.data == nullptr || app.Plugin->Cut.dataSize <= 0) return ErrorOpenPars;
    CDiamondDLL& plugin = *app.Plugin;
    const size_t dataSize = size_t(plugin.Cut.dataSize);
    // One installation of the fault guard for the trial and the load.
    const FaultGuardScope guard;

    const FileStart file = ReadFileStart(path, sizeof ParsMagic + dataSize);
    if (!file.Opened) return ErrorOpenPars;
    if (!file.Result.Ok()) return ErrorReadPars;
    std::vector<unsigned char> record;
    switch (DecodeParsFile(file.Bytes, dataSize, record)) {
    case ParsDecode::Short: return ErrorReadPars;
    case ParsDecode::BadMagic: return ErrorPars;
    case ParsDecode::Ok: break;
    }
    if (TryDataRecord(app, record) != RecordRefusal::None) return ErrorParsNotLoaded;

    auto* data = static_cast<unsigned char*>(plugin.Cut.data);
    const std::vector<unsigned char> previous(data, data + dataSize);
    std::memcpy(data, record.data(), dataSize);
    // The trial ran the same record through the same plug-in; should the real instance
    // still refuse it, the cut goes back to what it was.
    if (plugin.UpdateVertices() != 1 || !app.RebuildModel()) {
        std::memcpy(data, previous.data(), dataSize);
        plugin.UpdateVertices();
        app.RebuildModel();
        return ErrorParsNotLoaded;
    }
    return {};
}
