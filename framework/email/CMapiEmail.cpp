/*
 * Joins file paths into one semicolon-separated string and passes it to the mail program through
 * entry points looked up at run time. EnviaDocumentos drives the work in a fixed order: load the
 * library, check the joined length, log on, send, log off. EnviaDocumento only wraps a single path
 * in a list for it. The entries it calls are tested for null just before use, and a nonzero result
 * code becomes text through TextoErroMapi and leaves as an exception.
 */
#include "framework/email/CMapiEmail.h"

#include <cstring>
#include <vector>

#include "framework/CQVEmailException.h"
#include "mfc/AfxMensagem.h"

namespace {

// Counts the terminator, so the joined paths may hold at most 2047 characters.
constexpr std::size_t TAMANHO_CAMINHOS = 2048;

struct ErroMapi {
  ULONG codigo;
  const char* texto;
};

// Codes left out of the table, such as 4, get the numbered text of TextoErroMapi.
constexpr ErroMapi ERROS[] = {
    {1, "Error: User Abort"},          {2, "Error: Mail Failure"},         {3, "Error: Login failure"},
    {5, "Error: Insufficient memory"}, {9, "Error: Too many files"},       {10, "Error: Too many recipients"},
    {11, "Error: Attachment not found"}, {12, "Error: Attachment open failure"}, {14, "Error: Unknown Recipient"},
    {15, "Error: Bad recipient type"}, {18, "Error: Text too large"},      {19, "Error: Invalid session"},
    {21, "Error: Ambiguous Recipient"}, {25, "Error: Invalid recipients"}, {26, "Error: Mail not supported"},
};

[[noreturn]] void Falha(const char* texto) { throw new CQVEmailException(texto); }

// A null parent gives 0, which Simple MAPI takes as no owner window.
std::uintptr_t Janela(CWnd* pai) { return pai != nullptr ? reinterpret_cast<std::uintptr_t>(pai->m_hWnd) : 0; }

}  // namespace

CString TextoErroMapi(ULONG codigo)
{
  for (const ErroMapi& erro : ERROS)
    if (erro.codigo == codigo) return erro.texto;
  CString texto;
  // The number is kept in the text so that an unlisted code can still be identified: 4 ends in
  // "MessageID: 4".
  texto.Format("Error: Unknown Error\nMessageID: %lu", static_cast<unsigned long>(codigo));
  return texto;
}

CMapiEmail::~CMapiEmail()
{
  if (m_modulo != nullptr) FreeLibrary(m_modulo);
}

void CMapiEmail::Carrega()
{
  // The handle is kept between calls, so a second call does not load again; after a failed load it
  // is still null and the next call retries.
  if (m_modulo == nullptr) m_modulo = LoadLibraryA("MAPI32.dll");
  if (m_modulo == nullptr) return;
  // An entry the library does not export stays null here; EnviaDocumentos decides later whether
  // that matters.
  m_MAPISendDocuments = ComoFuncao<FuncaoMAPISendDocuments>(GetProcAddress(m_modulo, "MAPISendDocuments"));
  m_MAPIAddress = GetProcAddress(m_modulo, "MAPIAddress");
  m_MAPIDetails = GetProcAddress(m_modulo, "MAPIDetails");
  m_MAPIFindNext = GetProcAddress(m_modulo, "MAPIFindNext");
  m_MAPIFreeBuffer = GetProcAddress(m_modulo, "MAPIFreeBuffer");
  m_MAPILogoff = ComoFuncao<FuncaoMAPILogoff>(GetProcAddress(m_modulo, "MAPILogoff"));
  m_MAPILogon = ComoFuncao<FuncaoMAPILogon>(GetProcAddress(m_modulo, "MAPILogon"));
  m_MAPIReadMail = GetProcAddress(m_modulo, "MAPIReadMail");
  m_MAPIResolveName = GetProcAddress(m_modulo, "MAPIResolveName");
  m_MAPISendMail = GetProcAddress(m_modulo, "MAPISendMail");
  m_MAPISaveMail = GetProcAddress(m_modulo, "MAPISaveMail");
}

int CMapiEmail::EnviaDocumentos(const CStringArray& caminhos, CWnd* pai)
{
  Carrega();
  if (m_modulo == nullptr) Falha("Não conseguiu carregar a dll MAPI32.dll");

  CString juntos;
  // The separator goes before every path but the first: "a.txt" and "b.txt" give "a.txt;b.txt".
  for (int i = 0; i < caminhos.GetSize(); ++i) juntos += (i == 0 ? CString() : CString(";")) + caminhos[i];
  // More than the buffer takes is refused rather than cut.
  if (static_cast<std::size_t>(juntos.GetLength()) >= TAMANHO_CAMINHOS) Falha(TextoErroMapi(9));
  // The MAPI entry takes a non-const char*, hence a writable copy; the zero fill supplies the
  // terminator after the copied bytes.
  std::vector<char> buffer(TAMANHO_CAMINHOS, '\0');
  std::memcpy(buffer.data(), juntos, static_cast<std::size_t>(juntos.GetLength()));

  if (m_MAPILogon == nullptr) Falha(TextoErroMapi(3));
  LHANDLE sessao = 0;
  const ULONG logon = m_MAPILogon(Janela(pai), nullptr, nullptr, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &sessao);
  if (logon != 0) {
    AfxMessageBox("Erro no Logon");
    Falha(TextoErroMapi(logon));
  }
  if (m_MAPISendDocuments == nullptr) Falha("Erro ao tentar enviar anexos.");
  // Must be the same separator that joined the paths above.
  char delimitador[] = ";";
  const ULONG envio = m_MAPISendDocuments(Janela(pai), delimitador, buffer.data(), nullptr, 0);
  if (envio != 0) Falha(TextoErroMapi(envio));
  if (m_MAPILogoff == nullptr) Falha("Erro ao efetuar logoff.");
  const ULONG logoff = m_MAPILogoff(sessao, Janela(pai), 0, 0);
  if (logoff != 0) Falha(TextoErroMapi(logoff));
  return 0;
}

void CMapiEmail::EnviaDocumento(const char* caminho, CWnd* pai)
{
  CStringArray caminhos;
  caminhos.Add(caminho);
  EnviaDocumentos(caminhos, pai);
}
