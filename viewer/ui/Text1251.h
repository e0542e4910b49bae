// Conversions between the viewer's 8-bit code page 1251 texts and Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>

QString FromCp1251(const std::string& text);
std::string ToCp1251(const QString& text);
