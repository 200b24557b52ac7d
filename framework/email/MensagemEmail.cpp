/*
 * Holds a mail message in memory and maps attachment type codes to MIME names and back. Each
 * message owns its attachments through unique pointers, so the copy constructor and the assignment
 * both go through one deep copy, which first empties the target.
 */
#include "framework/email/MensagemEmail.h"


namespace {

struct TipoAnexo {
  int codigo;
  const char* texto;
};

constexpr TipoAnexo TIPOS[] = {
    {TIPO_ANEXO_GIF, "Image/gif"},   {TIPO_ANEXO_JPEG, "Image/jpeg"}, {TIPO_ANEXO_BMP, "Image/bmp"},
    {TIPO_ANEXO_TEXTO, "Text/plain"}, {TIPO_ANEXO_XML, "Text/XML"},
};
constexpr char TIPO_BINARIO[] = "Application/Octet-Stream";

}  // namespace

void CAnexoEmail::SetTipoPorTexto(const char* texto)
{
  // Binary stands unless a table entry matches; a null text is compared as "" and so stays binary.
  m_tipo = TIPO_ANEXO_BINARIO;
  for (const TipoAnexo& tipo : TIPOS)
    if (CString(tipo.texto).CompareNoCase(texto != nullptr ? texto : "") == 0) m_tipo = tipo.codigo;
}

CString CAnexoEmail::GetTipoTexto() const
{
  // TIPO_ANEXO_BINARIO has no table entry: it and unknown codes fall through to the binary name.
  for (const TipoAnexo& tipo : TIPOS)
    if (tipo.codigo == m_tipo) return tipo.texto;
  return TIPO_BINARIO;
}

CMensagemEmail& CMensagemEmail::operator=(const CMensagemEmail& outra)
{
  if (this != &outra) Copia(outra);
  return *this;
}

void CMensagemEmail::Copia(const CMensagemEmail& outra)
{
  // Without this test, copying a message onto itself would empty the source before reading it.
  if (this == &outra) return;
  Limpa();
  m_texto = outra.m_texto;
  m_remetente = outra.m_remetente;
  m_assunto = outra.m_assunto;
  m_para = outra.m_para;
  m_cc = outra.m_cc;
  m_bcc = outra.m_bcc;
  m_formato = outra.m_formato;
  m_corpoBase64 = outra.m_corpoBase64;
  for (const auto& anexo : outra.m_anexos) m_anexos.push_back(std::make_unique<CAnexoEmail>(*anexo));
}

void CMensagemEmail::Limpa()
{
  // The format and Base64 settings are kept; only the content goes.
  m_texto.Empty();
  m_remetente.Empty();
  m_assunto.Empty();
  m_para.RemoveAll();
  m_cc.RemoveAll();
  m_bcc.RemoveAll();
  m_anexos.clear();
}

int CMensagemEmail::AdicionaAnexo(const char* arquivo, int tipo, int relacionado)
{
  m_anexos.push_back(std::make_unique<CAnexoEmail>(arquivo, tipo, relacionado));
  return static_cast<int>(m_anexos.size()) - 1;
}

void CMensagemEmail::RemoveAnexo(int indice)
{
  if (indice < 0 || indice >= static_cast<int>(m_anexos.size())) return;
  // Later attachments move down one place: after removing index 1 of three, the old index 2 is 1.
  m_anexos.erase(m_anexos.begin() + indice);
}
