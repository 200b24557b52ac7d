// The MIME composer of CSmtpEmail: a multipart/mixed message with the body
// (text, or HTML in a multipart/related part with its images) and the
// attachments, all in Base64.
#include <algorithm>

#include "framework/Base64.h"
#include "framework/Caminhos.h"
#include "framework/DataHoraAtual.h"
#include "framework/email/CSmtpEmail.h"
#include "framework/email/MensagemEmail.h"
#include "mfc/CByteArray.h"

namespace {

// Base64 text has no "_", so an encoded body or file cannot contain either boundary.
constexpr char SEPARADOR_MISTO[] = "=_QV_MULTIPART_MIXED_SEPARATOR";
constexpr char SEPARADOR_RELACIONADO[] = "=_QV_MULTIPART_RELATED_SEPARATOR";
constexpr int TAMANHO_PEDACO = 2048;

// "TO: a, b" for a list with addresses; empty otherwise.
CString LinhaEnderecos(const char* campo, WORD quantidade, const auto& endereco)
{
  CString linha;
  for (WORD i = 0; i < quantidade; ++i) {
    // The field name goes before the first address only, so an empty list yields an empty line and
    // the caller leaves the header out.
    linha += i == 0 ? CString(campo) + ": " : CString(", ");
    linha += endereco(i);
  }
  return linha;
}

}  // namespace

// Runs one whole delivery in protocol order: checks, sender and recipients, DATA, headers, parts,
// end of data, QUIT. The session is closed at the end, so a second message needs a new one.
void CSmtpEmail::EnviaMensagem(const CMensagemEmail& mensagem)
{
  // Every text that goes into a header line is checked before anything is sent.
  ConfereTextoLinha(mensagem.GetRemetente());
  ConfereTextoLinha(mensagem.GetAssunto());
  const auto para = [&](int i) { return mensagem.GetPara(i); };
  const auto cc = [&](int i) { return mensagem.GetCC(i); };
  const auto bcc = [&](int i) { return mensagem.GetBCC(i); };
  for (WORD i = 0; i < mensagem.GetQuantidadePara(); ++i) ConfereTextoLinha(para(i));
  for (WORD i = 0; i < mensagem.GetQuantidadeCC(); ++i) ConfereTextoLinha(cc(i));
  for (WORD i = 0; i < mensagem.GetQuantidadeBCC(); ++i) ConfereTextoLinha(bcc(i));
  // Attachment names are checked here too, because they end up in part headers long after DATA has
  // begun.
  for (WORD i = 0; i < mensagem.GetQuantidadeAnexos(); ++i) ConfereTextoLinha(NomeArquivo(mensagem.GetAnexo(i).GetArquivo()));

  MailFrom(mensagem.GetRemetente());
  for (WORD i = 0; i < mensagem.GetQuantidadePara(); ++i) RcptTo(para(i));
  for (WORD i = 0; i < mensagem.GetQuantidadeCC(); ++i) RcptTo(cc(i));
  // Blind copies travel by RCPT only: no header names them.
  for (WORD i = 0; i < mensagem.GetQuantidadeBCC(); ++i) RcptTo(bcc(i));
  Data();

  EnviaTexto(GetCurrentTime_CTime().Format("DATE: %d %b %y %H:%M:%S"));
  EnviaTexto("FROM: <" + mensagem.GetRemetente() + ">");
  if (const CString linha = LinhaEnderecos("TO", mensagem.GetQuantidadePara(), para); !linha.IsEmpty()) EnviaTexto(linha);
  if (const CString linha = LinhaEnderecos("CC", mensagem.GetQuantidadeCC(), cc); !linha.IsEmpty()) EnviaTexto(linha);
  EnviaTexto("SUBJECT: " + mensagem.GetAssunto());
  EnviaTexto("MIME-Version: 1.0");
  EnviaTexto(CString("Content-Type: multipart/mixed; boundary=\"") + SEPARADOR_MISTO + "\"");
  if (GetConfirmacao() != 0) EnviaTexto("Disposition-Notification-To: <" + mensagem.GetRemetente() + ">");
  EnviaTexto("X-Mailer: QV Sarvo Mail");
  // The leading CRLF makes the blank line that ends the message headers before the first
  // delimiter.
  EnviaTexto(CString("\r\n--") + SEPARADOR_MISTO);

  const bool html = mensagem.GetFormato() == FORMATO_HTML;
  if (mensagem.GetFormato() == FORMATO_TEXTO) {
    EnviaTexto("Content-Type: text/plain; charset=\"iso-8859-1\"");
  } else if (html) {
    // The HTML case nests one multipart in another: this related part is itself the first mixed
    // part, and the HTML is the first part inside it.
    EnviaTexto(CString("Content-Type: multipart/related; boundary=\"") + SEPARADOR_RELACIONADO + "\"");
    EnviaTexto(CString("\r\n--") + SEPARADOR_RELACIONADO);
    EnviaTexto("Content-Type: text/html; charset=iso-8859-1");
  }
  if (!mensagem.GetTexto().IsEmpty()) {
    // Only the value 1 encodes the body. Either way a blank line must separate the part headers
    // from the text: the extra CRLF in the first branch, the empty line in the second.
    if (mensagem.GetCorpoBase64() == 1) {
      EnviaTexto("Content-Transfer-Encoding: base64\r\n");
      EnviaTexto(CodificaBase64(mensagem.GetTexto()));
    } else {
      EnviaTexto("");
      EnviaTexto(mensagem.GetTexto());
    }
  }
  if (html) {
    // Only files marked as related go inside the HTML part; the loop further down skips exactly
    // these, so each file is sent once.
    for (WORD i = 0; i < mensagem.GetQuantidadeAnexos(); ++i)
      if (mensagem.GetAnexo(i).GetRelacionado() == 1) EnviaAnexo(mensagem.GetAnexo(i));
    // The inner multipart must be closed before the next mixed delimiter, or the ordinary
    // attachments would fall inside it.
    EnviaTexto(CString("\r\n--") + SEPARADOR_RELACIONADO + "--");
  }
  for (WORD i = 0; i < mensagem.GetQuantidadeAnexos(); ++i) {
    // GetAnexo returns a copy, so clearing the related flag below leaves the caller's message
    // unchanged.
    CAnexoEmail anexo = mensagem.GetAnexo(i);
    if (anexo.GetRelacionado() == 1 && html) continue;
    // Without an HTML body there is no related part: the file goes as an
    // ordinary attachment, under the mixed boundary.
    anexo.SetRelacionado(0);
    EnviaAnexo(anexo);
  }
  EnviaTexto(CString("\r\n--") + SEPARADOR_MISTO + "--");
  FimDados();
  Quit();
}

void CSmtpEmail::EnviaAnexo(const CAnexoEmail& anexo)
{
  const CString nome = NomeArquivo(anexo.GetArquivo());
  ConfereTextoLinha(nome);
  const bool relacionado = anexo.GetRelacionado() == 1;
  // The flag picks the enclosing multipart, so it must be 1 only while the related part is open.
  EnviaTexto(CString("\r\n--") + (relacionado ? SEPARADOR_RELACIONADO : SEPARADOR_MISTO));
  EnviaTexto("Content-Type: " + anexo.GetTipoTexto() + "; name=\"" + nome + "\"");
  EnviaTexto("Content-Transfer-Encoding: base64");
  // A related file is identified by its name, so the HTML refers to it as "cid:" followed by that
  // name; others are offered as downloads.
  if (relacionado)
    EnviaTexto("Content-ID: <" + nome + ">\r\n");
  else
    EnviaTexto("Content-Disposition: attachment; Filename=\"" + nome + "\"\r\n");
  CByteArray arquivo;
  CodificaArquivo(anexo.GetArquivo(), arquivo);
  const int tamanho = arquivo.GetSize();
  // The encoded file goes out in pieces: 5000 bytes are sent as 2048, 2048 and 904. An empty
  // result sends nothing after the part headers.
  for (int enviados = 0; enviados < tamanho; enviados += TAMANHO_PEDACO)
    Envia(arquivo.GetData() + enviados, std::min(TAMANHO_PEDACO, tamanho - enviados));
}
