/*
 * Reports the error that ends a command. reportCurrentError rethrows the exception being handled,
 * picks its message by its type and hands it to reportError. reportError shows a stop box whose
 * text gets a closing point. An exception of any other type leaves the function unreported.
 */
#include "command_run.h"

#include <new>

#include "file_error.h"
#include "profile_template.h"
#include "rib_outline.h"
#include "wing_file.h"

namespace normaprofil::window {

std::string withClosingPoint(std::string_view message) {
    // 'Erreur' gains a point because 'r' sorts after '.'; 'Erreur.' and 'Erreur !' keep their end.
    std::string shown(message);
    // In UTF-8 a character beyond ASCII ends in a byte above '.', as it sorts.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    return shown;
}

void reportError(Port& port, std::string_view title, std::string_view message) {
    port.showMessage(title, withClosingPoint(message), MessageIcon::Stop);
}

void reportCurrentError(Port& port, std::string_view title) {
    try {
        throw;
    } catch (const CommandError& error) {
        reportError(port, title, error.what());
    } catch (const TemplateError& error) {
        reportError(port, title, error.what());
    } catch (const WingError& error) {
        reportError(port, title, error.what());
    } catch (const RibError& error) {
        reportError(port, title, error.what());
    } catch (const files::FileError& error) {
        reportError(port, title, error.message());
    } catch (const std::bad_alloc&) {
        reportError(port, title, files::outOfMemoryMessage);
    }
}

}  // namespace normaprofil::window
