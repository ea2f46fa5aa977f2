// RenderingStartUp: the process-wide objects of star rendering, built in their fixed order by the
// program's start-up and released by its twin at exit.
#pragma once

// The star-shape weight cache, then the four kernels of the star renderers. Building twice
// changes nothing.
void StartUpRendering();
// Frees the soft-line brush and the star-shape cache; the kernels stay valid (they are plain
// globals).
void ShutDownRendering();
