/*
 * Hosts a registered control inside a Qt widget. hostControl creates the object by class id, gives
 * it a ContainerSite as client site, loads saved state from a stream file when one is named,
 * activates it into the host and moves the given widgets into the control's window. The returned
 * ControlHost owns the object, its dispatch interface and the site. The destructor returns the
 * moved widgets to the host before closing the object. hostSplitter registers the splitter library
 * from the program folder and then hosts it the same way.
 */
#include "platform/com/host/control_host.h"

#include "platform/com/host/class_loader.h"
#include "platform/com/host/property_frame.h"
#include "platform/com/persistence.h"
#include "platform/vb/error.h"
#include "platform/vb/folder_sync.h"
#include "platform/vb/folders.h"
#include "splitter/splitter_identity.h"

#include <QFile>

namespace com {

namespace {
constexpr int kCannotCreateObject = 429;
constexpr int kInvalidFileFormat = 321;
const QString kSource = QStringLiteral("ControlHost");
}  // namespace

ControlHost::~ControlHost() {
    // Take the host's widgets back before the control's window goes, at the same place on the host.
    if (site_) {
        // Widgets already on the host are skipped, as is everything once the host is gone. Each
        // other widget keeps its on-screen place, mapped from its current parent into host
        // coordinates, and keeps its hidden state, because setParent hides a widget.
        for (QWidget* w : site_->contained()) {
            if (!host_ || w->parentWidget() == host_) continue;
            const bool hidden = w->isHidden();
            const QPoint at = w->parentWidget() ? w->parentWidget()->mapTo(host_, w->pos()) : w->pos();
            w->setParent(host_);
            w->move(at);
            w->setVisible(!hidden);
        }
        site_->clear();
    }
    if (object_) {
        object_->Close();
        object_->SetClientSite(nullptr);
    }
}

QWidget* ControlHost::window() const { return window_.data(); }

void ControlHost::setUserMode(bool on) { site_->setUserMode(on); }

bool ControlHost::showPropertyPages(QWidget* owner, const QString& caption) {
    return PropertyFrame::show(object_.get(), caption, owner);
}

bool ControlHost::save(const QString& file) const {
    auto persist = queryInterface<IPersistStreamInit>(object_);
    auto stream = make<MemoryStream>();
    // False when the object has no IPersistStreamInit or refuses to save. The state goes through
    // an in-memory stream and is written to the file in one call.
    if (!persist || failed(persist->Save(stream.get(), true))) return false;
    return vb::writeFileWhole(file, stream->bytes());
}

std::unique_ptr<ControlHost> hostControl(QWidget* host, const Guid& clsid, const QString& streamFile,
                                         const QList<QWidget*>& contained) {
    HResult hr = S_OK;
    // hr keeps the creation result so the error can show it as eight hex digits. An object without
    // IDispatch is refused like one that could not be created.
    auto object = createInstance<IOleObject>(clsid, &hr);
    auto dispatch = queryInterface<IDispatch>(object);
    if (!object || !dispatch)
        vb::raise(kCannotCreateObject, kSource,
                  QStringLiteral("ActiveX component can't create object %1 (0x%2)")
                      .arg(clsid.toString())
                      .arg(uint32_t(hr), 8, 16, QLatin1Char('0')));
    std::unique_ptr<ControlHost> h(new ControlHost);
    h->host_ = host;
    h->object_ = object;
    h->dispatch_ = dispatch;
    h->site_ = make<ContainerSite>();
    object->SetClientSite(h->site_.get());
    // A missing file, an unreadable file and state the object rejects raise different errors. An
    // object without IPersistStreamInit counts as rejecting the state.
    if (!streamFile.isEmpty()) {
        QFile f(streamFile);
        if (!f.exists()) vb::raise(vb::kFileNotFound, kSource, QStringLiteral("File not found: %1").arg(streamFile));
        if (!f.open(QIODevice::ReadOnly))
            vb::raise(vb::kPermissionDenied, kSource, QStringLiteral("Cannot read %1").arg(streamFile));
        auto persist = queryInterface<IPersistStreamInit>(object);
        auto stream = make<MemoryStream>(f.readAll());
        if (!persist || failed(persist->Load(stream.get())))
            vb::raise(kInvalidFileFormat, kSource, QStringLiteral("Invalid file format: %1").arg(streamFile));
    }
    QWidget* window = nullptr;
    object->Activate(host, &window);
    h->window_ = window;
    h->site_->setControlWindow(window);
    h->site_->setContained(contained);
    // Null entries are skipped, and with no control window nothing moves. Geometry and hidden
    // state are restored after setParent.
    for (QWidget* w : contained) {
        if (!w || !window) continue;
        const QRect g = w->geometry();
        const bool hidden = w->isHidden();
        w->setParent(window);
        w->setGeometry(g);
        w->setVisible(!hidden);
    }
    if (window) window->show();
    Value autoSize;
    // AutoSizeAll is called only when AutoSizeChildren can be read and is nonzero.
    if (succeeded(getProperty(dispatch.get(), QStringLiteral("AutoSizeChildren"), &autoSize)) && autoSize.toInt32() != 0)
        callMethod(dispatch.get(), QStringLiteral("AutoSizeAll"), {}, nullptr);
    return h;
}

std::unique_ptr<ControlHost> hostSplitter(QWidget* host, const QString& layoutFile, const QList<QWidget*>& contained) {
    const QString library = vb::joinPath(vb::programFolder(), QString::fromLatin1(splitter::kLibraryFileName));
    if (failed(ensureRegistered(splitter::kClsidSplitter, library)))
        vb::raise(kCannotCreateObject, kSource, QStringLiteral("Cannot register %1").arg(library));
    return hostControl(host, splitter::kClsidSplitter, layoutFile, contained);
}

}  // namespace com
