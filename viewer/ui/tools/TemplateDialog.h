// Builds a tool window's controls from its dialog template.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "DialogTemplate.h"

// Sets the dialog's font, caption and size from the template and makes its controls: the
// standard kinds here, the others (report lists, text editors) by make. The controls by id
// (labels and frames without an id are left out).
std::map<int, QWidget*> BuildFromTemplate(QDialog& dialog, const DialogTemplate& dialogTemplate,
                                          const std::function<QWidget*(const ControlTemplate&)>& make = {});
