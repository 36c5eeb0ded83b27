#include "runtime/uikit/UIImage.h"

#include "runtime/foundation/Bundle.h"

namespace uikit {

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    if (foundation::Bundle::main().pathForResource(name, "").empty()) {
        return nullptr;
    }
    return std::make_shared<UIImage>(name, CGSize{});
}

}  // namespace uikit
