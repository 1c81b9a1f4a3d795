/*
 * Builds a window's standard controls from a DialogTemplate, and places them. m_controls and
 * m_needed run parallel to the template's Controls: CreateControls fills them, Attach adds the
 * window's own Custom controls, and SetNeededSize adds sizes that best sizes do not give. Place
 * turns dialog units into pixels, and GrowToFit widens places and the window where controls need
 * more room. FollowSize places the controls again from that grown layout for the window's present
 * size. CreateControls comes first; before it, or before Place, the other calls change nothing.
 */
#include "pages/wx/template_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "pages/wx/wx_text.h"

namespace vantor {
namespace {

PixelRect ToPixels(const wxWindow& window, const DialogRect& place) {
  // Dialog units follow the font of the window given here.
  const wxPoint at = window.ConvertDialogToPixels(wxPoint(place.X, place.Y));
  const wxSize size = window.ConvertDialogToPixels(wxSize(place.Width, place.Height));
  return {at.x, at.y, size.x, size.y};
}

}  // namespace

wxWindowID WxIdOf(int templateId) {
  switch (templateId) {
    case kIdOk:
      return wxID_OK;
    case kIdCancel:
      return wxID_CANCEL;
    case kNoId:
      return wxID_ANY;
    default:
      // Any other id is used as the wx id unchanged.
      return templateId;
  }
}

void CTemplateLayout::CreateControls(wxWindow& window, const DialogTemplate& layout) {
  m_window = &window;
  m_template = &layout;
  // Every slot starts empty, so a Custom control stays null until it is attached.
  m_controls.assign(layout.Controls.size(), nullptr);
  m_needed.assign(layout.Controls.size(), std::nullopt);
  for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
    const TemplateControl& control = layout.Controls[i];
    const wxWindowID id = WxIdOf(control.Id);
    switch (control.Kind) {
      case ControlKind::Label:
        m_controls[i] = new wxStaticText(&window, id, WxText(control.Text));
        break;
      case ControlKind::Button:
        m_controls[i] = new wxButton(&window, id, WxText(control.Text));
        break;
      case ControlKind::DefaultButton: {
        auto* button = new wxButton(&window, id, WxText(control.Text));
        button->SetDefault();
        m_controls[i] = button;
        break;
      }
      case ControlKind::GroupBox:
        m_controls[i] = new wxStaticBox(&window, id, WxText(control.Text));
        break;
      case ControlKind::Custom:
        break;
    }
  }
}

std::optional<std::size_t> CTemplateLayout::IndexOf(int id) const {
  if (!m_template) return std::nullopt;
  const int index = m_template->IndexOf(id);
  // The template gives a negative index for an id it lacks.
  if (index < 0) return std::nullopt;
  return static_cast<std::size_t>(index);
}

bool CTemplateLayout::Attach(int id, wxWindow& control) {
  const std::optional<std::size_t> index = IndexOf(id);
  if (index) m_controls[*index] = &control;
  return index.has_value();
}

bool CTemplateLayout::SetNeededSize(int id, wxSize size) {
  const std::optional<std::size_t> index = IndexOf(id);
  if (index) m_needed[*index] = size;
  return index.has_value();
}

wxWindow* CTemplateLayout::Control(int id) const {
  const std::optional<std::size_t> index = IndexOf(id);
  return index ? m_controls[*index] : nullptr;
}

void CTemplateLayout::Place() {
  std::vector<PixelRect> places;
  std::vector<PixelSize> needed;
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    places.push_back(ToPixels(*m_window, m_template->Controls[i].Place));
    // An explicit size set through SetNeededSize wins over the best size. A Custom slot never
    // attached counts as an empty size.
    wxSize need = m_needed[i].value_or(m_controls[i] ? m_controls[i]->GetBestSize() : wxSize());
    needed.push_back({need.x, need.y});
  }
  const wxSize window =
      m_window->ConvertDialogToPixels(wxSize(m_template->Width, m_template->Height));
  m_grown = GrowToFit(places, needed, {window.x, window.y});

  const wxSize size(m_grown.Window.Width, m_grown.Window.Height);
  // A dialog gets the grown size as its client size and minimum. A page gets it as its minimum
  // first and then its size.
  if (m_window->IsTopLevel()) {
    m_window->SetClientSize(size);
    m_window->SetMinClientSize(size);
  } else {
    m_window->SetMinSize(size);
    m_window->SetSize(size);
  }
  FollowSize();
}

void CTemplateLayout::FollowSize() {
  // Before Place the grown layout holds no controls, so nothing moves.
  if (m_grown.Controls.size() != m_controls.size()) return;  // not placed yet
  std::vector<Anchor> anchors;
  for (const TemplateControl& control : m_template->Controls) anchors.push_back(control.Anchoring);
  const wxSize now = m_window->GetClientSize();
  const std::vector<PixelRect> placed = FollowWindowSize(m_grown, anchors, {now.x, now.y});
  // Slots left null, such as Custom controls never attached, are passed over.
  for (std::size_t i = 0; i < m_controls.size(); ++i)
    if (m_controls[i])
      m_controls[i]->SetSize(placed[i].X, placed[i].Y, placed[i].Width, placed[i].Height);
}

}  // namespace vantor
