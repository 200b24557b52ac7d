// A mail message (recipients, subject, a text or HTML body, file
// attachments) that CSmtpEmail::EnviaMensagem sends as MIME multipart.
//
//   CMensagemEmail mensagem;
//   mensagem.SetRemetente("financeiro@exemplo.com.br");
//   mensagem.AdicionaPara("ana@exemplo.com.br");
//   mensagem.SetAssunto("Autorização");
//   mensagem.SetTexto("Segue o borderô.");
//   mensagem.AdicionaAnexo("C:\\Dados\\bordero.txt", TIPO_ANEXO_TEXTO, 0);
//   smtp.EnviaMensagem(mensagem);
#pragma once

#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

// Content type codes of an attachment.
constexpr int TIPO_ANEXO_BINARIO = 0;
constexpr int TIPO_ANEXO_GIF = 1;
constexpr int TIPO_ANEXO_JPEG = 2;
constexpr int TIPO_ANEXO_BMP = 3;
constexpr int TIPO_ANEXO_TEXTO = 4;
constexpr int TIPO_ANEXO_XML = 5;

// Body formats.
constexpr int FORMATO_TEXTO = 0;
constexpr int FORMATO_HTML = 1;

class CAnexoEmail {
public:
  CAnexoEmail(const char* arquivo, int tipo, int relacionado) : m_arquivo(arquivo), m_tipo(tipo), m_relacionado(relacionado) {}
  CAnexoEmail(const CAnexoEmail&) = default;
  CAnexoEmail& operator=(const CAnexoEmail&) = default;
  virtual ~CAnexoEmail() = default;

  const CString& GetArquivo() const { return m_arquivo; }
  void SetArquivo(const char* arquivo) { m_arquivo = arquivo; }
  int GetTipo() const { return m_tipo; }
  void SetTipo(int tipo) { m_tipo = tipo; }
  // Any case; an unknown text sets TIPO_ANEXO_BINARIO.
  void SetTipoPorTexto(const char* texto);
  CString GetTipoTexto() const;
  int GetRelacionado() const { return m_relacionado; }
  void SetRelacionado(int relacionado) { m_relacionado = relacionado; }

private:
  CString m_arquivo;
  int m_tipo;
  int m_relacionado;
};

class CMensagemEmail {
public:
  CMensagemEmail() = default;
  CMensagemEmail(const CMensagemEmail& outra) { Copia(outra); }
  CMensagemEmail& operator=(const CMensagemEmail& outra);
  virtual ~CMensagemEmail() { Limpa(); }

  // Texts, lists, format flags and copies of the attachments.
  void Copia(const CMensagemEmail& outra);
  // Empties the texts and lists and deletes every attachment.
  void Limpa();

  const CString& GetTexto() const { return m_texto; }
  void SetTexto(const char* texto) { m_texto = texto; }
  const CString& GetAssunto() const { return m_assunto; }
  void SetAssunto(const char* assunto) { m_assunto = assunto; }
  const CString& GetRemetente() const { return m_remetente; }
  void SetRemetente(const char* remetente) { m_remetente = remetente; }

  void AdicionaPara(const char* endereco) { m_para.Add(endereco); }
  WORD GetQuantidadePara() const { return static_cast<WORD>(m_para.GetSize()); }
  CString GetPara(int indice) const { return m_para[indice]; }
  void RemovePara(int indice) { m_para.RemoveAt(indice); }
  void AdicionaCC(const char* endereco) { m_cc.Add(endereco); }
  WORD GetQuantidadeCC() const { return static_cast<WORD>(m_cc.GetSize()); }
  CString GetCC(int indice) const { return m_cc[indice]; }
  void RemoveCC(int indice) { m_cc.RemoveAt(indice); }
  void AdicionaBCC(const char* endereco) { m_bcc.Add(endereco); }
  WORD GetQuantidadeBCC() const { return static_cast<WORD>(m_bcc.GetSize()); }
  CString GetBCC(int indice) const { return m_bcc[indice]; }
  void RemoveBCC(int indice) { m_bcc.RemoveAt(indice); }

  // The index of the new attachment.
  int AdicionaAnexo(const char* arquivo, int tipo, int relacionado);
  WORD GetQuantidadeAnexos() const { return static_cast<WORD>(m_anexos.size()); }
  CAnexoEmail GetAnexo(int indice) const { return *m_anexos.at(static_cast<std::size_t>(indice)); }
  // Deletes it and closes the gap; an index out of range changes nothing.
  void RemoveAnexo(int indice);

  int GetFormato() const { return m_formato; }
  void SetFormato(int formato) { m_formato = formato; }
  int GetCorpoBase64() const { return m_corpoBase64; }
  void SetCorpoBase64(int corpoBase64) { m_corpoBase64 = corpoBase64; }

private:
  CString m_texto;
  CString m_remetente;
  CString m_assunto;
  std::vector<std::unique_ptr<CAnexoEmail>> m_anexos;
  CStringArray m_para;
  CStringArray m_cc;
  CStringArray m_bcc;
  int m_formato = FORMATO_TEXTO;
  int m_corpoBase64 = 1;
};
