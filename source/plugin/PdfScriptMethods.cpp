// PdfScriptMethods: the pdf... methods, through which a page writes a PDF document (reports such
// as firing lists and cue sheets) into the scriptable object's PdfOutput. Each gives the page
// nothing back; a failure, of the library or of the page's request, raises its message. The
// files a page names stay in the data directory: documents are saved in its documents/ folder,
// fonts are loaded from anywhere inside it.
#include <string>

#include "plugin/PagePath.h"
#include "plugin/PdfOutput.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptMethodHandlers.h"
#include "plugin/ScriptValues.h"
#include "plugin/ScriptableObject.h"

namespace {

constexpr wchar_t kDocumentFolder[] = L"documents";

PdfOutput& Pdf(const ScriptCall& call) {
    return call.object.pdf;
}

// The page's answer to a PDF operation: nothing, or the failure's message raised.
bool Done(const ScriptCall& call, Result result) {
    if (result != Ok) return call.raise(Pdf(call).failureMessage());
    SetVoidResult(call.result);
    return true;
}

}  // namespace

bool RunPdfStartDocument(const ScriptCall& call) {
    return Done(call, Pdf(call).startDocument());
}

bool RunPdfSetEncoderName(const ScriptCall& call) {
    return Done(call, Pdf(call).setEncoderName(PageText(call.args[0])));
}

bool RunPdfLoadFontFromFile(const ScriptCall& call) {
    std::wstring path;
    std::string message;
    if (PageFontPath(PageText(call.args[0]), path, message) != Ok) return call.raise(message);
    return Done(call, Pdf(call).loadFontFromFile(path.c_str()));
}

bool RunPdfStartPage(const ScriptCall& call) {
    return Done(call,
                Pdf(call).startPage(NumberArgument(call, 0) != 0, NumberArgument(call, 1) != 0));
}

bool RunPdfSetFontName(const ScriptCall& call) {
    return Done(call, Pdf(call).setFontName(PageText(call.args[0])));
}

bool RunPdfBeginText(const ScriptCall& call) {
    return Done(call, Pdf(call).beginText());
}

bool RunPdfEndText(const ScriptCall& call) {
    return Done(call, Pdf(call).endText());
}

bool RunPdfTextOut(const ScriptCall& call) {
    return Done(call, Pdf(call).textOut(NumberArgument(call, 0), NumberArgument(call, 1),
                                        PageText(call.args[2])));
}

bool RunPdfSaveDocument(const ScriptCall& call) {
    std::wstring path;
    if (!PathArgument(call, 0, kDocumentFolder, &path)) return true;
    return Done(call, Pdf(call).saveDocument(path.c_str()));
}

bool RunPdfMoveTo(const ScriptCall& call) {
    return Done(call, Pdf(call).moveTo(NumberArgument(call, 0), NumberArgument(call, 1)));
}

bool RunPdfLineTo(const ScriptCall& call) {
    return Done(call, Pdf(call).lineTo(NumberArgument(call, 0), NumberArgument(call, 1)));
}

bool RunPdfCurveTo(const ScriptCall& call) {
    return Done(call, Pdf(call).curveTo(NumberArgument(call, 0), NumberArgument(call, 1),
                                        NumberArgument(call, 2), NumberArgument(call, 3),
                                        NumberArgument(call, 4), NumberArgument(call, 5)));
}

bool RunPdfRectangle(const ScriptCall& call) {
    return Done(call, Pdf(call).rectangle(NumberArgument(call, 0), NumberArgument(call, 1),
                                          NumberArgument(call, 2), NumberArgument(call, 3)));
}

bool RunPdfSetLineWidth(const ScriptCall& call) {
    return Done(call, Pdf(call).setLineWidth(NumberArgument(call, 0)));
}

bool RunPdfSetStrokeColor(const ScriptCall& call) {
    return Done(call, Pdf(call).setStrokeColor(IntArgument(call, 0), IntArgument(call, 1),
                                               IntArgument(call, 2)));
}

bool RunPdfSetFillColor(const ScriptCall& call) {
    return Done(call, Pdf(call).setFillColor(IntArgument(call, 0), IntArgument(call, 1),
                                             IntArgument(call, 2)));
}

bool RunPdfStroke(const ScriptCall& call) {
    return Done(call, Pdf(call).stroke());
}

bool RunPdfFill(const ScriptCall& call) {
    return Done(call, Pdf(call).fill());
}
