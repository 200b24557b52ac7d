// The message object, and the MIME message the server receives, read back
// by Python's own parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "AmbienteEmail.h"
#include "framework/email/MensagemEmail.h"

namespace {

// The cases give the type in mixed case and read it back in one fixed spelling: "IMAGE/BMP"
// becomes TIPO_ANEXO_BMP and returns as "Image/bmp". A text with no type of its own,
// "application/pdf" or the empty one, must become binary instead of failing.
TEST(CAnexoEmailTest, TipoPorTextoEmQualquerCaixaEDesconhecidoViraBinario)
{
  const struct {
    const char* texto;
    int codigo;
    const char* volta;
  } casos[] = {
      {"image/GIF", TIPO_ANEXO_GIF, "Image/gif"},     {"Image/jpeg", TIPO_ANEXO_JPEG, "Image/jpeg"},
      {"IMAGE/BMP", TIPO_ANEXO_BMP, "Image/bmp"},     {"text/plain", TIPO_ANEXO_TEXTO, "Text/plain"},
      {"Text/xml", TIPO_ANEXO_XML, "Text/XML"},       {"application/pdf", TIPO_ANEXO_BINARIO, "Application/Octet-Stream"},
      {"", TIPO_ANEXO_BINARIO, "Application/Octet-Stream"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // Starts as a GIF so that a text the setter left unapplied would still read as GIF and fail
    // every case but the first.
    CAnexoEmail anexo("a.bin", TIPO_ANEXO_GIF, 0);
    anexo.SetTipoPorTexto(caso.texto);
    EXPECT_EQ(anexo.GetTipo(), caso.codigo);
    EXPECT_EQ(anexo.GetTipoTexto(), caso.volta);
  }
  // A code given straight to the constructor skips the text conversion, so the reading side needs
  // its own fallback for an unknown number such as 99.
  EXPECT_EQ(CAnexoEmail("a", 99, 0).GetTipoTexto(), "Application/Octet-Stream");
}

// AdicionaAnexo returns the index of the new attachment, and indexes stay contiguous: once 0 is
// removed, "b.gif" moves from 1 to 0 and "c.xml" from 2 to 1. An index kept from before a removal
// no longer names the same attachment.
TEST(CMensagemEmailTest, RemoverOPrimeiroDeTresAnexosFechaOBuraco)
{
  CMensagemEmail mensagem;
  EXPECT_EQ(mensagem.AdicionaAnexo("a.txt", TIPO_ANEXO_TEXTO, 0), 0);
  EXPECT_EQ(mensagem.AdicionaAnexo("b.gif", TIPO_ANEXO_GIF, 1), 1);
  EXPECT_EQ(mensagem.AdicionaAnexo("c.xml", TIPO_ANEXO_XML, 0), 2);
  mensagem.RemoveAnexo(0);
  mensagem.RemoveAnexo(7);  // out of range: nothing
  // Asserted, not just expected, because the two reads below need both places to exist.
  ASSERT_EQ(mensagem.GetQuantidadeAnexos(), 2);
  EXPECT_EQ(mensagem.GetAnexo(0).GetArquivo(), "b.gif");
  EXPECT_EQ(mensagem.GetAnexo(1).GetArquivo(), "c.xml");
}

// A copy must hold attachments and recipients of its own. The inner block empties the copy and
// then destroys it, so the checks after it run when anything still shared would already be gone.
TEST(CMensagemEmailTest, DestruirUmaCopiaDeixaOsAnexosDoOriginalIntactos)
{
  CMensagemEmail original;
  original.SetTexto("corpo");
  original.AdicionaPara("ana@exemplo.com.br");
  original.AdicionaAnexo("a.txt", TIPO_ANEXO_TEXTO, 0);
  {
    CMensagemEmail copia(original);
    EXPECT_EQ(copia.GetQuantidadeAnexos(), 1);
    EXPECT_EQ(copia.GetPara(0), "ana@exemplo.com.br");
    copia.Limpa();
    EXPECT_EQ(copia.GetQuantidadeAnexos(), 0);
    EXPECT_EQ(copia.GetQuantidadePara(), 0);
  }
  ASSERT_EQ(original.GetQuantidadeAnexos(), 1);
  EXPECT_EQ(original.GetAnexo(0).GetArquivo(), "a.txt");
  EXPECT_EQ(original.GetTexto(), "corpo");
}

// Sends through the real client to a server process and compares the lines Python's parser prints,
// so the MIME text is judged by a reader independent of the code that wrote it.
class MensagemMimeTest : public AmbienteEmail {
protected:
  // A file of "C:\Anexos\" with the bytes; its Windows path.
  std::string Arquivo(const std::string& nome, const std::string& bytes) const
  {
    // The file is created under "c/" of the temporary root, which stands for the "C:\" of the
    // returned path; the two must name the same folder or the attachment is not found when the
    // message is sent.
    m_pasta.CriaArquivo("c/Anexos/" + nome, bytes);
    return "C:\\Anexos\\" + nome;
  }

  // Turns bytes into text that fits on one printed line even when they hold NUL or line ends:
  // "\r\n" gives "0d0a". The loop variable is unsigned because a negative char would index before
  // the table.
  static std::string Hex(const std::string& bytes)
  {
    static const char digitos[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
      hex += digitos[c >> 4];
      hex += digitos[c & 15];
    }
    return hex;
  }

  // Sends the message to a fresh server; Python's reading of what arrived.
  std::vector<std::string> EnviaELe(const CMensagemEmail& mensagem, BYTE confirmacao, std::string* bruta = nullptr) const
  {
    // The server belongs to this call alone, so the message just sent is number 1 in both its
    // files.
    const auto servidor = Servidor(ServidorSmtp::ComUsuario("ana", "s3"));
    CConfigSmtp config = Config(*servidor, AUTENTICACAO_BASE64, "ana", "s3");
    config.SetConfirmacao(confirmacao);
    CSmtpEmail smtp(config);
    smtp.Conecta();
    smtp.EnviaMensagem(mensagem);
    const std::string recebida = servidor->Mensagem(1);
    if (bruta != nullptr) *bruta = recebida;
    m_sessao = servidor->Sessao(1);
    m_pasta.CriaArquivo("recebida.eml", recebida);
    return LeMensagemPython(m_pasta.Raiz() + "/recebida.eml");
  }

  // Matches the whole line, so an extra field or a trailing character counts as absent; ComecamCom
  // is the one for prefixes.
  static bool Tem(const std::vector<std::string>& linhas, const std::string& linha)
  {
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
  }
  static int ComecamCom(const std::vector<std::string>& linhas, const std::string& inicio)
  {
    // rfind with position 0 can match only at the start of the line, so the same text further
    // along is not counted.
    return static_cast<int>(std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.rfind(inicio, 0) == 0; }));
  }

  // Envelope and session of the last send, left here for the test to check. Mutable because
  // EnviaELe is const.
  mutable std::map<std::string, std::string> m_sessao;
};

// The first attachment and the text are chosen to break if any step alters bytes, and the blind
// copy must show in the envelope while staying out of the headers.
TEST_F(MensagemMimeTest, TextoComAnexosChegaIntactoComOsCabecalhosECopiaOcultaSoNoEnvelope)
{
  std::string binario;
  // Every byte value three times, 768 bytes in all, which includes NUL and CR or LF on their own.
  for (int i = 0; i < 3 * 256; ++i) binario += static_cast<char>(i % 256);
  // A line that begins with a dot, which SMTP treats specially, and a letter outside ASCII must
  // both come back unchanged.
  const std::string texto = "Linha um\r\n.linha com ponto\r\nÁgua";
  CMensagemEmail mensagem;
  mensagem.SetRemetente("financeiro@exemplo.com.br");
  mensagem.AdicionaPara("ana@exemplo.com.br");
  mensagem.AdicionaPara("bia@exemplo.com.br");
  mensagem.AdicionaCC("caio@exemplo.com.br");
  mensagem.AdicionaBCC("oculto@exemplo.com.br");
  mensagem.SetAssunto("Autorizacao de pagamento");
  mensagem.SetTexto(texto.c_str());
  mensagem.AdicionaAnexo(Arquivo("remessa.bin", binario).c_str(), TIPO_ANEXO_BINARIO, 0);
  mensagem.AdicionaAnexo(Arquivo("logo.gif", "GIF89a-imagem").c_str(), TIPO_ANEXO_GIF, 1);  // related, plain text: ordinary

  const auto linhas = EnviaELe(mensagem, 1);

  // The envelope takes To, Cc and Bcc in that order, so the hidden recipient still gets the mail.
  EXPECT_EQ(m_sessao.at("para"), "ana@exemplo.com.br,bia@exemplo.com.br,caio@exemplo.com.br,oculto@exemplo.com.br");
  EXPECT_EQ(ComecamCom(linhas, "D "), 0) << "the parser found no defect";
  EXPECT_TRUE(Tem(linhas, "H date: 05 Mar 26 10:30:15"));
  EXPECT_TRUE(Tem(linhas, "H from: <financeiro@exemplo.com.br>"));
  EXPECT_TRUE(Tem(linhas, "H to: ana@exemplo.com.br, bia@exemplo.com.br"));
  EXPECT_TRUE(Tem(linhas, "H cc: caio@exemplo.com.br"));
  EXPECT_EQ(ComecamCom(linhas, "H bcc:"), 0) << "blind copies are not named in the message";
  EXPECT_TRUE(Tem(linhas, "H subject: Autorizacao de pagamento"));
  EXPECT_TRUE(Tem(linhas, "H mime-version: 1.0"));
  EXPECT_TRUE(Tem(linhas, "H content-type: multipart/mixed; boundary=\"=_QV_MULTIPART_MIXED_SEPARATOR\""));
  EXPECT_TRUE(Tem(linhas, "H disposition-notification-to: <financeiro@exemplo.com.br>"));
  EXPECT_TRUE(Tem(linhas, "H x-mailer: QV Sarvo Mail"));
  EXPECT_TRUE(Tem(linhas, "M multipart/mixed"));
  // The fields of a "P" line are type, file name, Content-ID, disposition and the content in
  // hexadecimal. The CRLFs of the text are kept here, unlike in the test that turns Base64 off.
  EXPECT_TRUE(Tem(linhas, "P text/plain||||" + Hex(texto)));
  EXPECT_TRUE(Tem(linhas, "P application/octet-stream|remessa.bin||attachment; Filename=\"remessa.bin\"|" + Hex(binario)));
  EXPECT_TRUE(Tem(linhas, "P image/gif|logo.gif||attachment; Filename=\"logo.gif\"|" + Hex("GIF89a-imagem")));
  // One text and two attachments; a part sent twice would pass the checks above but not this
  // count.
  EXPECT_EQ(ComecamCom(linhas, "P "), 3);
}

// The last argument of AdicionaAnexo decides the place: with 1 the image joins the HTML inside
// multipart/related, with a Content-ID for "cid:logo.gif" and no disposition, while the XML, with
// 0, stays an ordinary attachment.
TEST_F(MensagemMimeTest, HtmlLevaAImagemRelacionadaComContentIdUmaSoVez)
{
  CMensagemEmail mensagem;
  mensagem.SetRemetente("financeiro@exemplo.com.br");
  mensagem.AdicionaPara("ana@exemplo.com.br");
  mensagem.SetAssunto("Relatorio");
  mensagem.SetFormato(FORMATO_HTML);
  mensagem.SetTexto("<html><body><img src=\"cid:logo.gif\"></body></html>");
  mensagem.AdicionaAnexo(Arquivo("logo.gif", "GIF89a-imagem").c_str(), TIPO_ANEXO_GIF, 1);
  mensagem.AdicionaAnexo(Arquivo("dados.xml", "<a/>").c_str(), TIPO_ANEXO_XML, 0);

  const auto linhas = EnviaELe(mensagem, 0);

  EXPECT_EQ(ComecamCom(linhas, "D "), 0);
  EXPECT_EQ(ComecamCom(linhas, "H disposition-notification-to:"), 0) << "no confirmation asked";
  // Takes everything from the first "M multipart/mixed" on, so order and extra parts are checked
  // too. If that line is missing the list is empty and the comparison fails.
  const std::vector<std::string> partes(std::find(linhas.begin(), linhas.end(), "M multipart/mixed"), linhas.end());
  EXPECT_EQ(partes, (std::vector<std::string>{
                        "M multipart/mixed",
                        "M multipart/related",
                        "P text/html||||" + Hex("<html><body><img src=\"cid:logo.gif\"></body></html>"),
                        "P image/gif|logo.gif|<logo.gif>||" + Hex("GIF89a-imagem"),
                        "P text/xml|dados.xml||attachment; Filename=\"dados.xml\"|" + Hex("<a/>"),
                    }));
  EXPECT_EQ(ComecamCom(linhas, "P image/gif"), 1);
  EXPECT_EQ(ComecamCom(linhas, "M multipart/related"), 1);
}

// The body holds CRLF, dot, CRLF, the very sequence that ends the data in SMTP, so the client has
// to double the dot for "depois" to arrive.
TEST_F(MensagemMimeTest, CorpoSemBase64ComLinhaDePontoChegaInteiro)
{
  CMensagemEmail mensagem;
  mensagem.SetRemetente("financeiro@exemplo.com.br");
  mensagem.AdicionaPara("ana@exemplo.com.br");
  // Base64 has no dot in its alphabet, so with it on the case would never reach the wire.
  mensagem.SetCorpoBase64(0);
  mensagem.SetTexto("antes\r\n.\r\ndepois");
  const auto linhas = EnviaELe(mensagem, 0);
  // The parser gives the lines of a text part with bare LF.
  EXPECT_TRUE(Tem(linhas, "P text/plain||||" + Hex("antes\n.\ndepois\n")))
      << "a lone dot inside the body does not end the data";
}

// A CRLF in a header value would start a new header, here a Bcc or an X-Intruso. Both messages go
// over the same connection, so the first refusal must leave the client able to refuse the second
// as well.
TEST_F(MensagemMimeTest, QuebraDeLinhaNoAssuntoOuNoEnderecoRecusaAntesDeEnviar)
{
  const auto servidor = Servidor(ServidorSmtp::SemUsuario());
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
  smtp.Conecta();
  CMensagemEmail comAssunto;
  comAssunto.SetRemetente("financeiro@exemplo.com.br");
  comAssunto.AdicionaPara("ana@exemplo.com.br");
  comAssunto.SetAssunto("Oi\r\nBcc: intruso@exemplo.com.br");
  EXPECT_EQ(FalhaDe([&] { smtp.EnviaMensagem(comAssunto); }), "Texto inválido no cabeçalho do e-mail (quebra de linha)");
  CMensagemEmail comEndereco;
  comEndereco.SetRemetente("financeiro@exemplo.com.br");
  comEndereco.AdicionaCC("ana@exemplo.com.br\r\nX-Intruso: 1");
  EXPECT_EQ(FalhaDe([&] { smtp.EnviaMensagem(comEndereco); }), "Texto inválido no cabeçalho do e-mail (quebra de linha)");
  // Mensagem gives an empty text when the server wrote no message file, which shows that neither
  // attempt was delivered.
  EXPECT_EQ(servidor->Mensagem(1), "");
}

}  // namespace
