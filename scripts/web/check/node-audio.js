// Node has no Web Audio: this silent stand-in lets SDL open its browser audio driver, so the
// check can run SDL2_mixer's decoders, which convert to the format of an open device.
// (Plain ES5: emscripten's JS optimiser here parses nothing newer.)
globalThis.document = { getElementById: function () { return null; }, addEventListener: function () {} };
globalThis.navigator = globalThis.navigator || {};
globalThis.AudioContext = function () {
  this.sampleRate = 44100;
  this.state = "running";
  this.currentTime = 0;
  this.destination = {};
  this.createScriptProcessor = function () {
    return { connect: function () {}, disconnect: function () {} };
  };
  this.resume = this.suspend = this.close = function () {};
};
