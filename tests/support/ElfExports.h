// Reads the names a shared library exports (defined global or weak symbols of its dynamic
// symbol table) straight from the ELF file, without loading it.
#pragma once

#include <elf.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The exported names, or nothing when the file is not a readable 64-bit ELF file.
inline std::optional<std::set<std::string>> ElfExportedNames(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto fits = [&](size_t offset, size_t size) { return offset <= file.size() && size <= file.size() - offset; };
    if (!fits(0, sizeof(Elf64_Ehdr))) return std::nullopt;
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    if (std::string(reinterpret_cast<const char*>(eh->e_ident), 4) != "\x7f" "ELF" || eh->e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    if (!fits(eh->e_shoff, size_t(eh->e_shnum) * sizeof(Elf64_Shdr))) return std::nullopt;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
    std::set<std::string> names;
    for (int s = 0; s < eh->e_shnum; ++s) {
        const Elf64_Shdr& sym = sections[s];
        if (sym.sh_type != SHT_DYNSYM || sym.sh_link >= eh->e_shnum) continue;
        const Elf64_Shdr& str = sections[sym.sh_link];
        if (!fits(sym.sh_offset, sym.sh_size) || !fits(str.sh_offset, str.sh_size)) return std::nullopt;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sym.sh_offset);
        for (size_t i = 0; i < sym.sh_size / sizeof(Elf64_Sym); ++i) {
            const Elf64_Sym& e = symbols[i];
            const int bind = ELF64_ST_BIND(e.st_info);
            if (e.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) || e.st_name >= str.sh_size)
                continue;
            const char* name = file.data() + str.sh_offset + e.st_name;
            names.insert(std::string(name, strnlen(name, str.sh_size - e.st_name)));
        }
    }
    return names;
}
