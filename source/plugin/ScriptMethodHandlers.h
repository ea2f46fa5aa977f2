// ScriptMethodHandlers: the script methods written out by hand, for what the page does through the
// plug-in itself (its log, its test suite, the cursor, the poster images it keeps, the PDF
// documents it writes) and for the application's operations whose arguments the page gives in
// another form (the active show for the show it names none, the bytes of a show as a string, paths
// confined to their folder, messages raised as exceptions). The method table names each with its
// arguments.
#pragma once

struct ScriptCall;

// The application's operations.
bool RunSetActiveShowPlaying(const ScriptCall& call);
bool RunActiveShowPlaying(const ScriptCall& call);
bool RunNewSerializedShow(const ScriptCall& call);
bool RunAddOpenShowRequest(const ScriptCall& call);
bool RunCompleteOpenShowRequest(const ScriptCall& call);
bool RunOpenTempShow(const ScriptCall& call);
bool RunSetMusic(const ScriptCall& call);
bool RunSetBackgroundImage(const ScriptCall& call);
bool RunSetLocalizerTranslations(const ScriptCall& call);
bool RunAddInsertRequest(const ScriptCall& call);
bool RunInsertRequestReady(const ScriptCall& call);
bool RunCompleteInsertRequest(const ScriptCall& call);
bool RunCompleteIconInsertRequest(const ScriptCall& call);
bool RunAddIconRenderRequest(const ScriptCall& call);
bool RunCompleteIconRenderRequest(const ScriptCall& call);
bool RunFireMenuEvent(const ScriptCall& call);

// The plug-in's own.
bool RunRenderPosterImages(const ScriptCall& call);
bool RunReadPosterImagesPosition(const ScriptCall& call);
bool RunReadPosterImagesData(const ScriptCall& call);
bool RunLog(const ScriptCall& call);
bool RunGetLogData(const ScriptCall& call);
bool RunRunTestSuite(const ScriptCall& call);
bool RunSetUserInteractionMode(const ScriptCall& call);
bool RunSetPluginShouldUpdateCursor(const ScriptCall& call);

// The PDF documents a page writes.
bool RunPdfStartDocument(const ScriptCall& call);
bool RunPdfSetEncoderName(const ScriptCall& call);
bool RunPdfLoadFontFromFile(const ScriptCall& call);
bool RunPdfStartPage(const ScriptCall& call);
bool RunPdfSetFontName(const ScriptCall& call);
bool RunPdfBeginText(const ScriptCall& call);
bool RunPdfEndText(const ScriptCall& call);
bool RunPdfTextOut(const ScriptCall& call);
bool RunPdfSaveDocument(const ScriptCall& call);
bool RunPdfMoveTo(const ScriptCall& call);
bool RunPdfLineTo(const ScriptCall& call);
bool RunPdfCurveTo(const ScriptCall& call);
bool RunPdfRectangle(const ScriptCall& call);
bool RunPdfSetLineWidth(const ScriptCall& call);
bool RunPdfSetStrokeColor(const ScriptCall& call);
bool RunPdfSetFillColor(const ScriptCall& call);
bool RunPdfStroke(const ScriptCall& call);
bool RunPdfFill(const ScriptCall& call);
