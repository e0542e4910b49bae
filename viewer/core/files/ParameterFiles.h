// The parameter files of a cut. NAME.pars holds the eight bytes "parsfile" and then the cut's
// data record byte for byte, nothing else; NAME.txt is the parameter table as shown, one
// aligned line a row. Saving writes both beside the typed path B (B.txt, B.pars); loading
// tries a .pars record on a copy of the cut and takes it only when it gives a sound stone.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CGemoraApp;
class CDiamondDLL;

inline constexpr char ParsMagic[8] = {'p', 'a', 'r', 's', 'f', 'i', 'l', 'e'};

inline constexpr const char* ErrorOpenPars = "Error open 'pars' file!";
inline constexpr const char* ErrorReadPars = "Error read 'pars' file!";
inline constexpr const char* ErrorPars = "Error 'pars' file!";
inline constexpr const char* ErrorParsNotLoaded = "Error in parameters of 'pars' file! The file is not loaded.";
inline constexpr const char* ErrorWriteTxt = "Error write 'txt' file!";
inline constexpr const char* ErrorWritePars = "Error write 'pars' file!";
inline constexpr const char* ReplaceParameterFiles = "Replace the existing file(s)?";

// ---- The .pars record -------------------------------------------------------------------

// The magic followed by the record.
std::string EncodeParsFile(std::span<const unsigned char> record);

enum class ParsDecode {
    Ok,
    Short,     // fewer than 8 + dataSize bytes
    BadMagic,  // the first eight bytes are not "parsfile" (case counts)
};
// The record of a .pars file's bytes for a cut whose record is dataSize bytes long. Bytes
// past 8 + dataSize are ignored.
ParsDecode DecodeParsFile(std::span<const unsigned char> bytes, size_t dataSize, std::vector<unsigned char>& record);

// ---- The .txt table -----------------------------------------------------------------------

// One row of the parameter table as shown (code page 1251): Name, Parameter Internal,
// N par., WR/RO, Unit and Value.
struct ParameterRowText {
    std::string Name, Internal, Id, Access, Unit, Value;
};

// "%-30s%-35s%8s%8s%8s%10s \n" of the row, widths counted in characters, "Read only" (any
// case) written as "RO"; UTF-8.
std::string ParameterTextLine(const ParameterRowText& row);
std::string ParameterText(std::span<const ParameterRowText> rows);

// ---- Save and load ------------------------------------------------------------------------

// A file's path as a message shows it: with its folder, in code page 1251.
std::string PathInMessage(const std::string& path);

// B + ".txt" and B + ".pars", B being the path as the user typed it.
std::string ParameterTextPath(const std::string& base);
std::string ParameterRecordPath(const std::string& base);
// Those of the two files that exist already.
std::vector<std::string> ExistingParameterFiles(const std::string& base);

// Writes B.txt and B.pars of the bound cut and its table as one pair: both are replaced or
// neither is. The message naming the file that failed, with its folder; empty when both were
// written.
std::string SaveParameterFiles(const CDiamondDLL& plugin, std::span<const ParameterRowText> rows,
                               const std::string& base);

// Why a record is not taken.
enum class RecordRefusal {
    None,
    NoTrial,            // no trial copy of the cut could be made
    InitVertexFailed,   // the plug-in's InitVertex refused the record
    VerticesNotFinite,
    VolumeNotSound,     // not a finite volume of at least MinModelVolume
    NotCorrect,         // "Is Correct" is on and IsCorrect refuses it
};
// Tries record on a trial copy of the bound cut; the cut, the model and the application's
// volume are left as they are.
RecordRefusal TryDataRecord(CGemoraApp& app, std::span<const unsigned char> record);

// Reads the .pars file at path read-only and, when its record passes TryDataRecord, puts it
// into the bound cut, updates its vertices and rebuilds the model. The message to show, or
// empty when the record was loaded; on any message the cut and the model are unchanged.
std::string LoadParameterFile(CGemoraApp& app, const std::string& path);
