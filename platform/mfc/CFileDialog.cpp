/*
 * Holds a file dialog's settings and turns a scripted answer into a full path, with no window
 * shown. The constructor parses the filter and points m_ofn at strings the object owns; callers
 * may then change m_ofn before DoModal, which reads it rather than the original arguments. DoModal
 * stores the completed path, and the name getters cut their pieces from that one stored path.
 */
#include "mfc/CFileDialog.h"

#include <optional>

#include "mfc/RoteiroUsuario.h"

namespace {

std::string Texto(LPCSTR texto) { return texto != nullptr ? texto : ""; }

// "Correio (*.eml)|*.eml||" as its pairs.
std::vector<std::pair<std::string, std::string>> LeFiltro(const std::string& filtro)
{
  // An empty part ends the list, so "Correio (*.eml)|*.eml||" gives two parts and one pair. A last
  // part without its bar is still kept, but a description left without a pattern is dropped.
  std::vector<std::string> partes;
  std::string parte;
  for (const char c : filtro) {
    if (c != '|') {
      parte += c;
      continue;
    }
    if (parte.empty()) break;
    partes.push_back(std::move(parte));
    parte.clear();
  }
  if (!parte.empty()) partes.push_back(std::move(parte));
  std::vector<std::pair<std::string, std::string>> pares;
  for (std::size_t i = 0; i + 1 < partes.size(); i += 2) pares.emplace_back(partes[i], partes[i + 1]);
  return pares;
}

std::string::size_type InicioDoNome(const std::string& caminho)
{
  const std::string::size_type barra = caminho.find_last_of("\\/:");
  return barra == std::string::npos ? 0 : barra + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL abrir, LPCSTR extensaoPadrao, LPCSTR nomeArquivo, DWORD flags, LPCSTR filtro, CWnd* pai)
    : m_abrir(abrir), m_extensaoPadrao(Texto(extensaoPadrao)), m_nomeInicial(Texto(nomeArquivo)), m_filtros(LeFiltro(Texto(filtro)))
{
  m_pParentWnd = pai;
  // Each part carries its own '\0', and the terminator of c_str() adds the second one that closes
  // the whole list.
  for (const auto& [descricao, padrao] : m_filtros) {
    m_filtro += descricao;
    m_filtro += '\0';
    m_filtro += padrao;
    m_filtro += '\0';
  }
  m_ofn.hwndOwner = pai != nullptr ? pai->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_filtros.empty() ? nullptr : m_filtro.c_str();
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = extensaoPadrao != nullptr ? m_extensaoPadrao.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal()
{
  std::string detalhe;
  for (const auto& [descricao, padrao] : m_filtros) detalhe += (detalhe.empty() ? "" : "|") + descricao + "|" + padrao;
  if (!Texto(m_ofn.lpstrInitialDir).empty()) detalhe += (detalhe.empty() ? "in " : " in ") + Texto(m_ofn.lpstrInitialDir);
  const std::string titulo = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : m_abrir ? "Abrir" : "Salvar como";
  const std::optional<Resposta> resposta = RespostaDoRoteiro({TipoPergunta::Arquivo, m_nomeInicial, titulo, detalhe});
  // Anything but IDOK with a path counts as cancelled, and m_caminho then keeps its earlier value.
  if (!resposta || resposta->codigo != IDOK || resposta->caminho.empty()) return IDCANCEL;
  m_caminho = CaminhoEscolhido(resposta->caminho);
  return IDOK;
}

std::string CFileDialog::CaminhoEscolhido(const std::string& dado) const
{
  std::string caminho = dado;
  const std::string pasta = Texto(m_ofn.lpstrInitialDir);
  // A name start of 0 means no slash, backslash or colon, so "C:x.eml" is not bare and the folder
  // is not put before it.
  if (InicioDoNome(caminho) == 0 && !pasta.empty()) caminho = pasta + (pasta.back() == '\\' ? "" : "\\") + caminho;
  // The dot is sought from the name onwards: "C:\v1.2\rel" still gets the extension although its
  // folder has a dot.
  if (m_ofn.lpstrDefExt != nullptr && *m_ofn.lpstrDefExt != '\0' && caminho.find('.', InicioDoNome(caminho)) == std::string::npos)
    caminho += std::string(".") + m_ofn.lpstrDefExt;
  return caminho;
}

CString CFileDialog::GetFileName() const { return CString(m_caminho.substr(InicioDoNome(m_caminho)).c_str()); }

CString CFileDialog::GetFileExt() const
{
  const std::string nome = m_caminho.substr(InicioDoNome(m_caminho));
  const std::string::size_type ponto = nome.rfind('.');
  return CString(ponto == std::string::npos ? "" : nome.substr(ponto + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
  const std::string nome = m_caminho.substr(InicioDoNome(m_caminho));
  // Only the last dot splits: "a.tar.gz" gives "a.tar". With no dot, npos makes substr take the
  // whole name.
  return CString(nome.substr(0, nome.rfind('.')).c_str());
}
