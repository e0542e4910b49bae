// Executes one frame of the view's draw list in OpenGL 1.1 immediate mode.
#pragma once

#include "GLFontAtlas.h"
#include "ViewFrame.h"

// Clears with the frame's clear colour and draws its items in order, with no depth test
// or lighting; viewport sizes are multiplied by devicePixelRatio.
void RenderFrame(const ViewFrame& frame, const GLFontAtlas& fonts, double devicePixelRatio);
